#pragma once

#include "engine/geometry/Polygon.h"

namespace Corvane::Engine {

/// The part of a closed path that lies inside a rectangle, as the loops of that area. The path may cross itself; the
/// rule decides which of its windings count as inside. Coordinates are snapped to `1 / scale`, which keeps the result
/// free of slivers that floats would leave.
Outline ClipToRectangle(const Contour& path, Vector2 rectangleMin, Vector2 rectangleMax, FillRule rule,
                        double scale = 100000);

}
