#pragma once

#include "engine/core/Ref.h"
#include <string>

namespace Corvane::Engine {

class Component;
class Validation;
template <class T> class TypeBuilder;

/// A method without parameters, of an object in the same template or scene, that content names: `Curtain.Open`, or
/// `Open` for a method of the holder's own object. The baker checks that it is there.
///
///     TweenGameTime: {targetTimeScale: 1, duration: 0.5, action: Curtain.Open}
struct Callback {
    static void Reflect(TypeBuilder<Callback>& type);

    bool IsSet() const { return !action.empty(); }
    /// Calls it, logging what it throws. An empty one, or one whose target is gone, does nothing.
    void Invoke(const Component& holder) const;
    void OnValidate(Validation& validation) const;

    /// Never set for the holder's own object.
    Ref<Object> target;
    std::string action;
};

}
