#pragma once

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
    /// Its triangles wind the other way.
    bool IsMirrored() const;
};

/// A mesh's copy on the graphics card.
struct GpuMesh {
    /// Uploads what has changed.
    static const GpuMesh& Of(Mesh& mesh);
    void Draw(SubMesh range, std::span<const MeshInstance> instances) const;

    /// Differs between any two uploads.
    uint64_t serial = 0;
    bool isDrawable = false;
    bool hasCrumb = false;

private:
    void Upload(const MeshData& data);

    GlName layout{GlName::VertexArray}, vertices{GlName::Buffer}, indices{GlName::Buffer};
    int version = 0;
};

/// Draws triangles that are thrown away afterwards.
void DrawBatch(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices);

}
