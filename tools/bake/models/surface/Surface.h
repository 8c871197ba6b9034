#pragma once

#include "engine/geometry/IndexedMesh.h"
#include "engine/geometry/TriangleTree.h"

#include <functional>
#include <string>

namespace Corvane::Bake {

using namespace Engine;

/// What a surface is made of.
struct Coat {
    /// sRGB and alpha.
    Vector4 color{1, 0.965f, 0.902f, 1};
    float gloss = 0.35f;
    float metal = 0;
    float crumb = 0;

    bool operator==(const Coat&) const = default;
};

struct SurfaceVertex {
    Vector3 position{0};
    Vector3 normal{0, 1, 0};
    Vector2 uv{0};
    Coat coat;
    /// How much of the sky the vertex sees, 0..1.
    float openness = 1;
};

Coat Mix(const Coat& from, const Coat& to, float amount);
SurfaceVertex Mix(const SurfaceVertex& from, const SurfaceVertex& to, float amount);

struct Extent {
    Vector3 min{TriangleTree::Anywhere};
    Vector3 max{-TriangleTree::Anywhere};

    void Include(Vector3 point) { min = glm::min(min, point), max = glm::max(max, point); }
    Vector3 Centre() const { return (min + max) / 2.0f; }
    Vector3 Size() const { return max - min; }
    float Longest() const { return std::max({Size().x, Size().y, Size().z}); }
};

/// One solid of a model while it is being made.
struct Surface {
    std::vector<SurfaceVertex> vertices;
    std::vector<uint32_t> indices;
    /// The name of the piece it came from, if that has one.
    std::string name;
    /// Which of the renderer's materials draws it.
    int slot = 0;
    /// Whether it darkens what is near it. Printed words don't, so that the rest reads the same in every language.
    bool shades = true;

    size_t TriangleCount() const { return indices.size() / 3; }
    uint32_t Add(const SurfaceVertex& vertex);
    /// Adds the triangle unless two of its corners coincide.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// Joins rows of `columns` vertices with triangles that face the way of the vertices' normals.
    void AddGrid(const std::vector<SurfaceVertex>& grid, size_t columns);
    void Append(const Surface& other);

    /// Mirroring transforms keep the surface facing out.
    void Transform(const glm::mat4& matrix);
    void
    KeepTriangles(const std::function<bool(const SurfaceVertex&, const SurfaceVertex&, const SurfaceVertex&)>& keep);

    IndexedMesh Bare() const;
    /// The position and smooth normal at a point found in a tree of `Bare()`.
    SurfaceVertex At(const TrianglePoint& point) const;
};

using Solids = std::vector<Surface>;

Extent Measure(const Solids& solids);
Surface Merge(const Solids& solids);
void Transform(Solids& solids, const glm::mat4& matrix);
/// The vector at unit length, or `fallback` when it has none.
Vector3 Unit(Vector3 vector, Vector3 fallback = {0, 1, 0});
/// The horizontal direction `radians` round the y axis: 0 is the front (-z), a quarter turn is +x.
Vector3 Bearing(float radians);
float BearingOf(Vector3 position);

}
