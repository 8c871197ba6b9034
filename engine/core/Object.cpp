/*
 * Ties an object's end to its lifeline and turns type information into readable names for
 * messages. The lifeline is a separate allocation made on demand; when the object dies it is told
 * so by a null pointer, and it can outlast the object for as long as something still counts on it.
 */
#include "engine/core/Object.h"

#include "engine/core/Error.h"
#include "engine/core/Ref.h"

#include <cxxabi.h>
#include <memory>

namespace Corvane::Engine {
namespace {

std::string Demangle(const std::type_info& type) {
    // The demangler allocates with malloc, hence `free` as the deleter. It gives null on failure,
    // and then the raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

}

// A lifeline is counted by hand, which makes this the one place with a bare new and delete.
Lifeline& Object::MakeLifeline() const {
    lifeline = new Lifeline{.object = const_cast<Object*>(this)};
    return *lifeline;
}

void Lifeline::Free() {
    delete this;
}

void Lifeline::FreeObject() {
    // The pointer is cleared before the delete runs, so code reached from the destructors already
    // finds the object gone.
    delete std::exchange(object, nullptr);
}

Object::~Object() {
    if (!lifeline) return;
    // Must come before `Release`, which may free the lifeline.
    lifeline->object = nullptr;
    lifeline->Release();
}

std::string Object::Describe() const {
    return ShortTypeName(typeid(*this));
}

// Drops the qualifiers of each name, template arguments included. At "::" the result is cut back
// to where the current word began, and a word begins after "<" or after a comma and space:
// "A::Ref<B::Tin>" becomes "Ref<Tin>".
std::string ShortTypeName(const std::type_info& type) {
    const std::string name = Demangle(type);
    std::string result;
    size_t wordStart = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            result.resize(wordStart);
            ++i;
            continue;
        }
        result += name[i];
        if (name[i] == '<' || (name[i] == ' ' && name[i - 1] == ',')) wordStart = result.size();
    }
    return result;
}

std::string DottedTypeName(const std::type_info& type) {
    std::string name = Demangle(type);
    for (size_t at = name.find("::"); at != name.npos; at = name.find("::", at)) name.replace(at, 2, ".");
    return name;
}

void ThrowEmptyRef(const std::type_info& pointerType, bool wasSet) {
    std::string name = ShortTypeName(pointerType);
    // Removes the "*" that ends a pointer type's name, so "Tin*" is reported as "Tin".
    name.pop_back();
    if (wasSet) throw EmptyRefError("Used a {} that has been destroyed", name);
    throw EmptyRefError("Used an empty reference to a {}", name);
}

}
