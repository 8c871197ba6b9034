#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Corvane::Engine {

class Texture;

struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color = Color::White;
    /// 0 is grey.
    float saturation = 1;
    /// For a distance field: the level at which the ink ends, 0..1, and over how much of it the ink fades.
    float edge = 0, softness = 0;
};

/// The quads of one graphic, in its object's space.
struct UiMesh {
    struct Quad {
        /// Bottom left, top left, top right, bottom right.
        UiVertex corners[4];
        /// Empty for a plain colour.
        Ref<Texture> texture;
        bool isDistanceField = false;
    };

    std::vector<Quad> quads;

    Quad& Add(const Rect& rect, const Rect& uv, Color color, Ref<Texture> texture);
    void SetSaturation(float saturation);
};

}
