/*
 * Thins a mesh with meshoptimizer. SimplifyIndices picks the remaining triangles over the old
 * vertices, and Simplify then drops the vertices that no triangle uses any more.
 */
#include "engine/geometry/IndexedMesh.h"

#include <meshoptimizer.h>

namespace Corvane::Engine {

std::vector<uint32_t> SimplifyIndices(const IndexedMesh& mesh, float tolerance, size_t triangleCount) {
    // This also returns an empty mesh before its first position is touched.
    if (mesh.indices.size() <= triangleCount * 3) return mesh.indices;
    const float* positions = &mesh.positions[0].x;
    const size_t count = mesh.positions.size();
    // meshopt_simplify takes its error relative to the mesh's extent: 0.1 units on an extent of 5
    // is 0.02.
    const float extent = meshopt_simplifyScale(positions, count, sizeof(Vector3));
    std::vector<uint32_t> indices(mesh.indices.size());
    indices.resize(meshopt_simplify(indices.data(), mesh.indices.data(), mesh.indices.size(), positions, count,
                                    sizeof(Vector3), triangleCount * 3, tolerance / extent, meshopt_SimplifyLockBorder,
                                    nullptr));
    return indices;
}

IndexedMesh Simplify(const IndexedMesh& mesh, float tolerance, size_t triangleCount) {
    IndexedMesh result{mesh.positions, SimplifyIndices(mesh, tolerance, triangleCount)};
    // Renumbers the indices in place by first use and returns how many vertices are left.
    result.positions.resize(meshopt_optimizeVertexFetch(result.positions.data(), result.indices.data(),
                                                        result.indices.size(), mesh.positions.data(),
                                                        mesh.positions.size(), sizeof(Vector3)));
    return result;
}

}
