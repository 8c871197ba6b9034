#pragma once

#include "engine/core/Object.h"
#include "engine/geometry/Polygon.h"

namespace Corvane::Project {

/// Flat paths in a drawing plane: the lasso's line and the outlines of cut pieces.
namespace PolyPathUtil {

/// Whether segment p1-p2 meets segment p3-p4, ends included. Parallel segments never meet. `intersection` is zero when
/// they don't.
bool LineSegmentsIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, Vector2& intersection);
/// Reverses the loop when it turns the other way. With y up, clockwise includes a loop without area.
void SetWindingOrder(std::vector<Vector2>& line, bool clockWise);
/// Of the closed loop, in double precision.
double UnsignedArea(const std::vector<Vector2>& loop);

enum class LineChange { None, Extended, Looped };
/// Extends a drawn line towards `point` in whole segments of `segmentLength`; the rest waits for the next point. A
/// segment that crosses the line keeps only the loop: the points before the crossed segment go, and the crossing
/// point ends the line.
LineChange AddPointToLine(std::vector<Vector2>& line, Vector2 point, float segmentLength);
/// Whether the straight edge from the line's end back to its start crosses the line away from those two points.
bool IsClosingEdgeBlocked(const std::vector<Vector2>& line);

}

}
