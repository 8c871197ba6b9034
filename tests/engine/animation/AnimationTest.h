/*
 * Gives the animation tests a component to animate and a fixture that spawns objects from YAML and
 * holds on to the latest root and its Chime.
 */
#pragma once

#include "tests/support/EngineTest.h"

#include "engine/core/math/AnimationCurve.h"
#include "engine/core/math/Gradient.h"

namespace Corvane::Engine {

/// Something to animate and to call.
struct Chime : Component {
    static void Reflect(TypeBuilder<Chime>& type) {
        type.Base<Component>()
            .Field("volume", &Chime::volume)
            .Field("tint", &Chime::tint)
            .Field("curve", &Chime::curve)
            .Field("gradient", &Chime::gradient)
            .Method("Ring", [](Chime& chime) { ++chime.rings; });
    }

    float volume = 1;
    Color tint;
    AnimationCurve curve;
    Gradient gradient;
    int rings = 0;
};

/// Frames are an eighth of a second, so that times are exact.
struct AnimationTest : EngineTest {
    // Chime has to be registered before YAML that names it is spawned.
    AnimationTest() : EngineTest(0.125f) { Types::Add<Chime>(); }

    // Overwrites root and chime, so a test that spawns twice must keep its own copies of the first
    // pair.
    template <class T> Ref<T> Make(const std::string& yaml) {
        root = Spawn(yaml);
        chime = root->GetComponentInChildren<Chime>(Inactive::Include);
        return root->GetComponent<T>();
    }

    Ref<SceneObject> root;
    Ref<Chime> chime;
};

}
