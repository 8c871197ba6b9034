#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/MeshData.h"

namespace Corvane::Engine {

struct GpuMesh;

/// Triangles to draw. They stay readable and writable; changes reach the graphics card when the mesh is next drawn.
/// As an asset, its payload is `MeshData::Encode`.
class Mesh : public Asset {
public:
    Mesh();
    explicit Mesh(MeshData data);
    ~Mesh() override;

    const MeshData& Data() const { return data; }
    /// Call it anew for each change. A mesh that is inconsistent when it is drawn is logged and left out.
    MeshData& Edit();
    /// Follows the vertices.
    const Bounds& LocalBounds() const;
    /// Grows with every edit.
    int Version() const { return version; }
    /// A run-time copy, for changing a mesh that others share.
    Ref<Mesh> Copy() const;

protected:
    void ReadPayload(std::string payload) override;

private:
    friend GpuMesh;

    MeshData data;
    int version = 1;
    mutable std::optional<Bounds> bounds;
    std::unique_ptr<GpuMesh> gpu;
};

}
