#pragma once

#include "engine/core/tasks/Jobs.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Mesh.h"
#include "engine/render/private/Gpu.h"

namespace Corvane::Engine {

/// Where one copy of a mesh is drawn.
struct MeshInstance {
    /// The first three rows of its matrix.
    std::array<Vector4, 3> rows{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
    Color tint = Color::White;

    static MeshInstance At(const Matrix4& matrix, Color tint);
    Matrix4 ToWorld() const { return glm::transpose(Matrix4(rows[0], rows[1], rows[2], {0, 0, 0, 1})); }
    /// Its triangles wind the other way.
    bool IsMirrored() const;
};

/// A mesh's copy on the graphics card.
struct GpuMesh {
    /// Uploads what has changed.
    static const GpuMesh& Of(Mesh& mesh);
    void Draw(std::span<const SubMesh> runs, std::span<const MeshInstance> instances) const;

    /// The runs of `range` that may be in view. A wall is mostly outside the picture, and its triangles there are dear.
    std::vector<SubMesh> VisibleRuns(SubMesh range, const Matrix4& toWorld, const View& view) const;

    /// The coarsest level of detail whose outline strays from the mesh's by less than a fraction of a pixel, for a mesh
    /// `pixelsAcross` wide on the screen. Level 0 is the mesh itself; a mesh has others once it has stopped changing:
    /// from its first upload, or after it has stayed as it is for `FramesToSettle` frames of drawing, as one that
    /// bends must from the first. They are made on a worker, and are drawn from the frame after.
    int LevelFor(float pixelsAcross) const;
    /// Sub-mesh `index` at a level of detail from `LevelFor`.
    SubMesh Range(int index, SubMesh whole, int level) const;

    /// How long a mesh that changed after its first upload must stay unchanged before it is treated as still.
    static constexpr int FramesToSettle = 30;

    /// Differs between any two uploads.
    uint64_t serial = 0;
    bool isDrawable = false;
    bool hasCrumb = false;
    /// Some of it is metal, or glossy enough to mirror its surroundings.
    bool mirrors = false;

private:
    struct Level {
        std::vector<SubMesh> subMeshes;
        /// How far its outline may stray, as a fraction of the mesh's size.
        float error;
    };
    /// What a static upload adds: the indices of the coarser copies after the mesh's own, and the boxes round the
    /// clusters of all of them.
    struct Detail {
        std::vector<uint32_t> indices;
        std::vector<Level> levels;
        std::vector<Bounds> clusters;
    };

    /// A static upload also makes coarser copies and the boxes round its clusters.
    void Upload(const MeshData& data, bool asStatic);
    /// Has a worker make them for a mesh that was uploaded as changing and has stopped changing.
    void Settle(const MeshData& data);
    /// Takes the detail that a worker has made, from the frame after `Settle`.
    void TakeDetail();
    /// It changed after its first upload, and has not changed for a while since.
    bool IsSettled() const;
    /// It has blend shapes or bones: whether they are applied to it or to a copy, it is bent on the processor.
    static bool Bends(const MeshData& data);
    /// The sub-meshes to simplify.
    static std::vector<SubMesh> Finest(const MeshData& data);
    /// Adds the coarser copies and the boxes to `detail`, which holds the mesh's own indices.
    static void MakeDetail(std::span<const Vector3> positions, std::span<const SubMesh> finest, Detail& detail);
    /// Appends coarser copies of the sub-meshes to `detail.indices`.
    static void AddLevels(std::span<const Vector3> positions, std::span<const SubMesh> finest, Detail& detail);

    GlName layout{GlName::VertexArray}, vertices{GlName::Buffer}, indices{GlName::Buffer};
    int version = 0;
    /// The frame of the last change that was uploaded.
    int changedFrame = 0;
    bool isStatic = false;
    /// The box round each `ClusterIndices` indices. Only for a mesh that was uploaded once.
    std::vector<Bounds> clusters;
    std::vector<Level> levels;
    /// The detail being made for a mesh that has settled, and the frame in which it settled.
    std::unique_ptr<Detail> coming;
    Job making;
    int askedFrame = 0;
};

/// Draws triangles that are thrown away afterwards.
void DrawBatch(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices);

}
