#pragma once

#include "engine/geometry/IndexedMesh.h"

#include <array>
#include <limits>
#include <optional>

namespace Corvane::Engine {

/// A place on a mesh.
struct TrianglePoint {
    Vector3 position;
    float distance;
    /// Which triangle of the mesh, and how much of each of its three corners.
    uint32_t triangle;
    Vector3 weights;
};

/// Answers ray and nearest-point questions about a mesh in logarithmic time. Safe to query from many threads.
class TriangleTree {
public:
    static constexpr float Anywhere = std::numeric_limits<float>::max();

    explicit TriangleTree(const IndexedMesh& mesh);

    /// The first triangle along the ray, whichever way it faces. `direction` has unit length.
    std::optional<TrianglePoint> Raycast(Vector3 origin, Vector3 direction, float maxDistance = Anywhere) const;
    std::optional<TrianglePoint> Closest(Vector3 point, float maxDistance = Anywhere) const;

private:
    struct Triangle {
        Vector3 corner, toSecond, toThird;
        uint32_t index;
    };
    /// A leaf holds `count` triangles from `first`; otherwise the children are the nodes `first` and `first + 1`.
    struct Node {
        Vector3 min, max;
        uint32_t first, count;
    };

    void Split(size_t node, uint32_t first, uint32_t count);
    template <class Reach, class Visit> void Walk(const float& limit, Reach reach, Visit visit) const;

    std::vector<Triangle> triangles;
    std::vector<Node> nodes;
};

}
