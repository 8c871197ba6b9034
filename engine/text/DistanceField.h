#pragma once

#include "engine/text/Typeface.h"

#include <span>

namespace Corvane::Engine {

/// A glyph as the distance to its edge, which stays crisp at any size and gives outlines for free.
struct DistanceField {
    static constexpr float PixelsPerEm = 64;
    /// How far the field reaches to either side of the edge, in em. Outline and softness together stay below it.
    static constexpr float Reach = 0.22f;

    int width = 0;
    int height = 0;
    /// The bottom-left corner, in em from the glyph's origin.
    Vector2 origin{0, 0};
    /// Rows from the bottom up: 0 is `Reach` outside the edge, 255 as far inside.
    std::vector<uint8_t> pixels;

    static DistanceField FromOutline(std::span<const Typeface::Segment> outline);
};

}
