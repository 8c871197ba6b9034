#pragma once

#include "engine/core/reflection/TypeInfo.h"

#include <unordered_map>

namespace Corvane::Engine {

/// Originals and their copies.
using ObjectRemap = std::unordered_map<const Object*, Object*>;

/// Copies the stored fields between two objects of one class, deeply, and runs the before-store and after-load hooks.
/// A reference to a key of `remap` becomes one to its value; any other is kept.
void CopyFields(Instance from, Instance to, const ObjectRemap& remap = {});

/// The same for a single value.
void CopyValue(const ValueType& type, void* from, void* to, const ObjectRemap& remap = {});

}
