#pragma once

#include "engine/core/Math.h"

namespace Corvane::Engine {

/// A box of pixels, from `min` up to `max`, which it leaves out.
struct PixelBox {
    Vector2Int min, max;
    bool Empty() const { return min.x >= max.x || min.y >= max.y; }
    bool operator==(const PixelBox&) const = default;
};

/// What a camera sees at one moment.
struct View {
    Vector3 position;
    Vector3 right = Axis::Right, up = Axis::Up, forward = Axis::Forward;
    bool orthographic = true;
    /// Half the picture's width and height in world units; under perspective, at a distance of 1.
    Vector2 halfSize{1, 1};
    float nearClip = -1, farClip = 1;
    Vector2Int pixels{1, 1};

    Matrix4 WorldToView() const;
    Matrix4 WorldToClip() const;
    /// Half the picture's width and height at that distance in front.
    Vector2 HalfSizeAt(float depth) const { return orthographic ? halfSize : halfSize * depth; }
    Vector3 DirectionToCamera(Vector3 point) const { return orthographic ? -forward : Normalized(position - point); }
    /// May say yes for a box that is just outside a corner.
    bool Sees(const Bounds& bounds) const;
};

}
