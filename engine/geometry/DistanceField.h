#pragma once

#include "engine/geometry/IndexedMesh.h"

#include <functional>

namespace Corvane::Engine {

/// Distance from a point to a surface, negative inside. It may be an underestimate, but not much of an overestimate.
using DistanceField = std::function<float(Vector3)>;

/// The lesser of two distances, with a fillet `softness` units wide where they meet.
float SmoothMin(float a, float b, float softness);
/// The unit direction in which the field grows, measured over `step` units.
Vector3 FieldNormal(const DistanceField& field, Vector3 point, float step);
/// The closed surface where the field is zero, which must lie within the box. Features thinner than a cell are lost.
IndexedMesh MeshField(const DistanceField& field, Vector3 min, Vector3 max, float cellSize);

}
