#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace Corvane::Engine {

/// Bare triangles. For each, cross(b - a, c - a) points out of the solid.
struct IndexedMesh {
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;
};

/// Removes triangles while the surface stays within `tolerance` units of where it was, but not below `triangleCount`.
IndexedMesh Simplify(const IndexedMesh& mesh, float tolerance, size_t triangleCount = 0);
/// The same, as triangles over the mesh's own vertices. Open edges stay as they are, and seams keep their course.
std::vector<uint32_t> SimplifyIndices(const IndexedMesh& mesh, float tolerance, size_t triangleCount = 0);

}
