#pragma once

#include "engine/core/Math.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Corvane::Engine {

/// A run of a mesh's indices that is drawn with one material.
struct SubMesh {
    uint32_t firstIndex = 0, indexCount = 0;
    bool operator==(const SubMesh&) const = default;
};

/// Where each vertex moves at full weight.
struct BlendShape {
    std::string name;
    std::vector<Vector3> deltas;
    bool operator==(const BlendShape&) const = default;
};

struct BoneWeight {
    std::array<int, 4> bones{};
    std::array<float, 4> weights{};
    bool operator==(const BoneWeight&) const = default;
};

/// Triangles as plain data. Each per-vertex list is either empty or as long as `positions`. The front of a triangle
/// is the side that `Cross(b - a, c - a)` points to, from which it looks clockwise.
struct MeshData {
    /// What vertices without a finish get.
    static inline const Vector4 PlainFinish{0.25f, 0, 1, 0};

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    /// White when absent.
    std::vector<Color> colors;
    /// Gloss, metal, occlusion (1 is open) and crumb, each in 0..1.
    std::vector<Vector4> finishes;
    std::vector<Vector2> uvs;
    /// For lightmaps and paint masks. Shaders get the first set when it is absent.
    std::vector<Vector2> uvs2;
    std::vector<BoneWeight> boneWeights;

    std::vector<uint32_t> indices;
    /// None means one of all the indices.
    std::vector<SubMesh> subMeshes;
    std::vector<BlendShape> blendShapes;
    /// From the mesh's space to each bone's.
    std::vector<Matrix4> bindPoses;

    /// A unit square in the x-y plane that faces -z.
    static MeshData Quad();

    int VertexCount() const { return int(positions.size()); }
    int TriangleCount() const { return int(indices.size() / 3); }
    int SubMeshCount() const { return subMeshes.empty() ? 1 : int(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    /// Empties every list and keeps their memory.
    void Clear();

    /// Averages the faces that share an index, by area. Vertices at the same place are not welded.
    void RecalculateNormals();
    Bounds CalculateBounds() const;
    /// What is inconsistent, if anything: a list of the wrong length or an index out of range.
    std::optional<std::string> FindFault() const;

    /// The payload of a `Mesh` asset.
    std::vector<uint8_t> Encode() const;
    /// Nothing if the bytes are truncated or inconsistent.
    static std::optional<MeshData> Decode(std::span<const uint8_t> bytes);

    bool operator==(const MeshData&) const = default;
};

/// How a mesh differs from a `base` that it shares a start and an end with, as a packet whose label reads otherwise
/// does from the same packet in English: what lies between them.
struct MeshChange {
    /// The vertices and indices that the two share at the start, and then at the end.
    uint32_t firstVertices = 0, firstIndices = 0, lastVertices = 0, lastIndices = 0;
    /// The vertices and indices in between, which count the vertices from the start of the whole, and the sub-meshes of
    /// the whole.
    MeshData middle;

    /// Nothing where they share too little for a change to be smaller than the mesh itself, or have blend shapes or
    /// bones.
    static std::optional<MeshChange> Between(const MeshData& base, const MeshData& changed);
    /// The changed mesh. Throws `ArgumentError` for a base that it doesn't fit.
    MeshData ApplyTo(const MeshData& base) const;

    /// The payload of a `Mesh` asset that is a change of another.
    std::vector<uint8_t> Encode() const;
    /// Nothing if the bytes are truncated.
    static std::optional<MeshChange> Decode(std::span<const uint8_t> bytes);
};

}
