/*
 * Builds and edits triangle meshes whose vertices carry a normal, a uv, a coat and an openness.
 * Triangles are triples of indices into the vertex list, so code that adds or drops vertices
 * shifts or renumbers the indices along with them. Bare and At work as a pair: Bare keeps the
 * order of the triangles, so a triangle number found in its mesh leads At back to the full
 * vertices.
 */
#include "tools/bake/models/surface/Surface.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace Corvane::Bake {

Coat Mix(const Coat& from, const Coat& to, float amount) {
    return {from.color + (to.color - from.color) * amount, std::lerp(from.gloss, to.gloss, amount),
            std::lerp(from.metal, to.metal, amount), std::lerp(from.crumb, to.crumb, amount)};
}

SurfaceVertex Mix(const SurfaceVertex& from, const SurfaceVertex& to, float amount) {
    // Opposite normals cancel out halfway, and then the normal of `from` stands in.
    return {glm::mix(from.position, to.position, amount), Unit(glm::mix(from.normal, to.normal, amount), from.normal),
            glm::mix(from.uv, to.uv, amount), Mix(from.coat, to.coat, amount),
            std::lerp(from.openness, to.openness, amount)};
}

uint32_t Surface::Add(const SurfaceVertex& vertex) {
    vertices.push_back(vertex);
    return static_cast<uint32_t>(vertices.size() - 1);
}

void Surface::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto apart = [&](uint32_t i, uint32_t j) {
        return glm::distance(vertices[i].position, vertices[j].position) > 1e-6f;
    };
    // A skipped triangle leaves its vertices in the list. Grids rely on the skipping where a row
    // shrinks to a point and half of each quad collapses.
    if (apart(a, b) && apart(b, c) && apart(c, a)) indices.insert(indices.end(), {a, b, c});
}

void Surface::AddGrid(const std::vector<SurfaceVertex>& grid, size_t columns) {
    const auto forEachQuad = [&](auto visit) {
        for (size_t i = 0; i + columns + 1 < grid.size(); ++i) {
            // The last vertex of a row starts no quad. With 3 columns and 6 vertices, i is 0 and
            // 1, which gives the quads 0 1 4 3 and 1 2 5 4.
            if ((i + 1) % columns != 0) visit(i, i + 1, i + columns + 1, i + columns);
        }
    };
    float agreement = 0;
    forEachQuad([&](size_t a, size_t b, size_t c, size_t d) {
        // The cross product of the diagonals is twice the quad's area long, so large quads count
        // for more. The sum decides for the whole grid at once.
        const Vector3 facing = glm::cross(grid[c].position - grid[a].position, grid[d].position - grid[b].position);
        agreement += glm::dot(facing, grid[a].normal + grid[c].normal);
    });
    const size_t base = vertices.size();
    vertices.insert(vertices.end(), grid.begin(), grid.end());
    forEachQuad([&](size_t a, size_t b, size_t c, size_t d) {
        if (agreement < 0) std::swap(b, d);
        AddTriangle(base + a, base + b, base + c);
        AddTriangle(base + a, base + c, base + d);
    });
}

// Takes over the geometry only; name, slot and shades stay as they are here.
void Surface::Append(const Surface& other) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t index : other.indices) indices.push_back(base + index);
}

void Surface::Transform(const glm::mat4& matrix) {
    // The inverse transpose keeps normals at right angles to the surface under uneven scaling:
    // doubling x turns (1, 1, 0) towards (0.5, 1, 0).
    const glm::mat3 forNormals = glm::inverseTranspose(glm::mat3(matrix));
    for (SurfaceVertex& vertex : vertices) {
        vertex.position = Vector3(matrix * Vector4(vertex.position, 1));
        vertex.normal = Unit(forNormals * vertex.normal);
    }
    // A mirror image reverses the winding, and swapping two corners restores it.
    if (glm::determinant(glm::mat3(matrix)) >= 0) return;
    for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
}

void Surface::KeepTriangles(
    const std::function<bool(const SurfaceVertex&, const SurfaceVertex&, const SurfaceVertex&)>& keep) {
    // The lists are being rebuilt while `keep` runs, so it must judge by its arguments and not
    // look into this surface. Vertices return at their first use, which drops those that no kept
    // triangle needs.
    const std::vector<SurfaceVertex> oldVertices = std::exchange(vertices, {});
    const std::vector<uint32_t> oldIndices = std::exchange(indices, {});
    std::vector<std::optional<uint32_t>> renumbered(oldVertices.size());
    for (size_t i = 0; i < oldIndices.size(); i += 3) {
        const uint32_t a = oldIndices[i], b = oldIndices[i + 1], c = oldIndices[i + 2];
        if (!keep(oldVertices[a], oldVertices[b], oldVertices[c])) continue;
        for (uint32_t old : {a, b, c}) {
            if (!renumbered[old]) renumbered[old] = Add(oldVertices[old]);
            indices.push_back(*renumbered[old]);
        }
    }
}

IndexedMesh Surface::Bare() const {
    IndexedMesh mesh{{}, indices};
    for (const SurfaceVertex& vertex : vertices) mesh.positions.push_back(vertex.position);
    return mesh;
}

SurfaceVertex Surface::At(const TrianglePoint& point) const {
    // The uv, coat and openness remain those of the triangle's first corner.
    SurfaceVertex result = vertices[indices[point.triangle * 3]];
    Vector3 normal(0);
    for (int corner = 0; corner < 3; ++corner) {
        normal += vertices[indices[point.triangle * 3 + corner]].normal * point.weights[corner];
    }
    result.position = point.position;
    result.normal = Unit(normal);
    return result;
}

Extent Measure(const Solids& solids) {
    Extent extent;
    for (const Surface& solid : solids) {
        for (const SurfaceVertex& vertex : solid.vertices) extent.Include(vertex.position);
    }
    return extent;
}

Surface Merge(const Solids& solids) {
    Surface merged;
    for (const Surface& solid : solids) merged.Append(solid);
    return merged;
}

void Transform(Solids& solids, const glm::mat4& matrix) {
    for (Surface& solid : solids) solid.Transform(matrix);
}

Vector3 Unit(Vector3 vector, Vector3 fallback) {
    const float length = glm::length(vector);
    return length > 1e-15f ? vector / length : fallback;
}

Vector3 Bearing(float radians) {
    return {std::sin(radians), 0, -std::cos(radians)};
}

float BearingOf(Vector3 position) {
    // The inverse of Bearing, from -pi to pi, with the jump at the back (+z).
    return std::atan2(position.x, -position.z);
}

}
