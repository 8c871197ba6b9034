#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace Corvane::Engine {

/// Access to one animatable value (a bool, a number, a vector or a colour) as up to four floats.
struct PropertyBinding {
    /// Finds `path`, such as "scale", "color.a", "emission.rate" or the shader input "_Glow", on `target`. A scene
    /// object answers for its components too. Throws an `Error` that says what is wrong.
    static PropertyBinding Find(const Ref<Object>& target, std::string_view path);

    /// The scene object or component that has the value. The accessors may be used only while it exists.
    Ref<Object> holder;
    /// Names the whole value within its holder.
    std::string name;
    std::function<Vector4()> get;
    std::function<void(Vector4)> set;

    /// The channels that the path means: all of the value's, or the one it ends in.
    int firstChannel = 0;
    int channelCount = 1;
    bool isRotation = false;
};

/// Finds the reflected method `name` on `target`, or on a component of it. Throws like `PropertyBinding::Find`.
std::function<void()> FindMethod(const Ref<Object>& target, std::string_view name);

}
