#pragma once

#include "engine/geometry/Polygon.h"
#include "tools/bake/models/surface/Surface.h"

namespace Corvane::Bake {

using Path = std::vector<Vector3>;

// Every generator takes a `tolerance`: how far, in the piece's units, flat triangles may stray from the true curve.

/// How many straight steps an arc needs.
int ArcSteps(float radius, float radians, float tolerance, int least = 1);
/// A curve through all the points.
Path Spline(const Path& points, bool closed, float tolerance);
/// The polyline with every corner sharper than `gentlestDegrees` rounded off, as far as its sides have room.
Path Fillet(const Path& points, bool closed, float radius, float tolerance, float gentlestDegrees = 12);
/// Drops points that coincide with the one before.
Path Deduplicate(const Path& points, bool closed);
/// Drops the points that the polyline can do without.
Path Thin(Path points, bool closed, float tolerance);
/// The same polyline in steps no longer than `step`.
Path Densify(const Path& points, float step);
/// The distance along the polyline of each of its points.
std::vector<float> Mileage(const Path& points);
/// The point and the direction of travel at a fraction of the polyline's length.
std::pair<Vector3, Vector3> Along(const Path& points, float fraction);
/// The outward normal at each point of a counter-clockwise path in the xy plane.
Path FlatNormals(const Path& points, bool closed);

Path ToPath(const Contour& contour);
Contour ToContour(const Path& path);

}
