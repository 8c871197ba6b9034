#pragma once

#include "engine/physics/Rigidbody.h"

namespace Corvane::Engine {

/// A hundred items 0.03 wide, dropped into a tin of five thin boxes that is then shaken for five seconds.
struct ShakenTin {
    /// In the tin's space.
    static inline const Bounds Inside{{0, 0.15f, 0}, {0.4f, 0.3f, 0.4f}};

    ShakenTin();

    Ref<SceneObject> tin;
    std::vector<Ref<Rigidbody>> items;
};

}
