#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/LanguageVariants.h"
#include "engine/render/MeshData.h"

namespace Corvane::Engine {

struct GpuMesh;

/// Triangles to draw. They stay readable and writable; changes reach the graphics card when the mesh is next drawn.
/// As an asset, its payload is `MeshData::Encode`.
class Mesh : public Asset {
public:
    static void Reflect(TypeBuilder<Mesh>& type);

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
    /// What is drawn in the language ("pt-BR", else "pt"): itself, unless it carries words that read otherwise there.
    Ref<Mesh> InLanguage(std::string_view language);

    /// The same shape with its printed words in other languages.
    LanguageVariants translations;
    /// Its payload is a `MeshChange` of the mesh whose translation it is, which makes it whole the first time that one
    /// shows it.
    bool isChange = false;

protected:
    void ReadPayload(std::string payload) override;

private:
    friend GpuMesh;

    MeshData data;
    std::optional<MeshChange> change;
    int version = 1;
    mutable std::optional<Bounds> bounds;
    std::unique_ptr<GpuMesh> gpu;
};

}
