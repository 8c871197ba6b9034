#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace Corvane::Engine {

/// One convex piece of a mesh.
struct ConvexHull {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
};

struct ConvexDecompositionSettings {
    /// How far, relative to the mesh's size, a piece may bend inwards and still count as convex.
    double concavity = 0.001;
    /// Weights of a piece's compactness and of its volume when pieces are joined.
    double alpha = 0.05, beta = 0.05;
    /// The hull count stops falling here.
    uint32_t maxHulls = 8;
    uint32_t maxVerticesPerHull = 64;
    /// The decomposition's time grows quickly with the triangles, so a finer mesh is first simplified to about this
    /// many, staying within `simplifyTolerance` of its size.
    uint32_t maxTriangles = 80;
    float simplifyTolerance = 0.02f;
};

/// Splits a closed triangle mesh into convex hulls. Empty when the mesh is empty or the decomposition fails. Runs on
/// any thread, on the data it is given.
std::vector<ConvexHull> DecomposeConvex(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices,
                                        const ConvexDecompositionSettings& settings);

}
