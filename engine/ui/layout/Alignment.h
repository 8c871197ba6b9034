#pragma once

#include "engine/core/Math.h"

namespace Corvane::Engine {

enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// (0, 0) for the bottom left, (1, 1) for the top right.
inline Vector2 ToFractions(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return Vector2(index % 3, 2 - index / 3) * 0.5f;
}

/// Room on the four sides. In content: one number, `[vertical, horizontal]` or `[top, right, bottom, left]`.
struct Padding {
    float top = 0, right = 0, bottom = 0, left = 0;

    Vector2 Total() const { return {left + right, top + bottom}; }
    Rect Shrink(const Rect& rect) const {
        return Rect::FromMinMax(rect.Min() + Vector2(left, bottom), rect.Max() - Vector2(right, top));
    }
    bool operator==(const Padding&) const = default;
};

template <class T> class TypeBuilder;
void Reflect(TypeBuilder<Padding>& type);

}
