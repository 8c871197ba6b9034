#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace Corvane::Engine {

/// A closed loop of points; the first is not repeated at the end.
using Contour = std::vector<Vector2>;
/// A flat shape: any number of islands and holes.
using Outline = std::vector<Contour>;

/// Which points of overlapping contours count as inside.
enum class FillRule { EvenOdd, NonZero };

struct Triangulation {
    std::vector<Vector2> points;
    /// Counter-clockwise with x to the right and y up.
    std::vector<uint32_t> indices;
};

/// Positive for a counter-clockwise contour.
float SignedArea(const Contour& contour);
/// Distance to the nearest edge, negative inside (even-odd).
float SignedDistance(const Outline& outline, Vector2 point);
/// The same area without crossings or overlaps: islands counter-clockwise, holes clockwise.
Outline Untangle(const Outline& outline, FillRule rule);
/// Fills the outline with well-shaped triangles. Contours may cross; points are only added where they do.
Triangulation Triangulate(const Outline& outline, FillRule rule);

}
