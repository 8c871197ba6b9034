#pragma once

#include "engine/core/reflection/TypeBuilder.h"

#include <span>

namespace Corvane::Engine {

/// The classes that this application's content and saves can name. Each module adds its own in one function.
namespace Types {

/// Throws if another class has the same name.
void Add(const TypeInfo& type);
template <class... T> void Add() {
    (Add(TypeOf<T>()), ...);
}

/// By the name that content uses; null if there is none.
const TypeInfo* Find(std::string_view name);
/// By the dotted name that saves and peers use.
const TypeInfo* FindByFullName(std::string_view fullName);
/// In the order they were added.
std::span<const TypeInfo* const> All();
/// `base` itself, if it was added, and every class derived from it.
std::vector<const TypeInfo*> DerivedFrom(const TypeInfo& base);
/// " Did you mean ...?" with the nearest name among those.
std::string Suggest(std::string_view wrong, const TypeInfo& base);

}
}
