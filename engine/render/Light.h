#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Corvane::Engine {

/// How a picture is lit. The defaults show a surface that faces the light in the colour it was given.
struct Lighting {
    Color color{1, 0.98f, 0.91f};
    float intensity = 1;
    /// What lights the surfaces that face up, and those that face down, in the sun and in the shade alike.
    Color sky{0.73f, 0.72f, 0.79f}, ground{0.8f, 0.71f, 0.66f};
    /// From 0, no shadows, to 1.
    float shadowStrength = 0.9f;
    /// The width of a shadow's edge, in world units.
    float shadowSoftness = 0.06f;
    /// How dark creases and contacts get, and how far that reaches in world units.
    float contactStrength = 1, contactRadius = 0.12f;
};

/// The key light, shining along its object's z axis, with the ambient light that goes with it. A camera uses one: its
/// own `light`, or else the one enabled last. With none, the light comes over its left shoulder.
class Light : public Component, public Lighting {
public:
    static void Reflect(TypeBuilder<Light>& type);
    /// The one enabled last.
    static Ref<Light> Current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}
