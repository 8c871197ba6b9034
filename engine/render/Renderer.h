#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/View.h"
#include "engine/scene/Component.h"

namespace Corvane::Engine {

enum class ShadowCasting { Off, On, ShadowsOnly };

/// The base of every component that cameras draw.
class Renderer : public Component {
public:
    /// What a renderer draws in one view.
    struct Shape {
        Ref<Mesh> mesh;
        Matrix4 toWorld;
    };

    static void Reflect(TypeBuilder<Renderer>& type);

    /// The enabled ones, in the order they were enabled.
    static std::span<const Ref<Renderer>> All();
    /// Cameras leave out the renderers on and below `root` for as long as it exists. Whoever asks for this draws them,
    /// with `DrawContext::DrawRenderers`.
    static void ExcludeBelow(Ref<SceneObject> root);
    bool IsExcluded() const;

    /// The material that a sub-mesh is drawn with, which other renderers may share. Never empty.
    Ref<Material> SharedMaterial(int index = 0) const;
    void SetSharedMaterial(Ref<Material> material, int index = 0);
    /// The material, first replaced by a copy that only this renderer uses.
    Ref<Material> OwnMaterial(int index = 0);
    std::vector<Ref<Material>> OwnMaterials();

    /// The box round what it draws; an empty one at the object when that is nothing.
    Bounds WorldBounds();
    virtual Shape GetShape(const View& view) = 0;
    /// Adds values of its own to those it is drawn with.
    virtual void AddProperties(PropertyBlock& block) const {}

    /// One for each sub-mesh. The last serves the remaining sub-meshes; any extra ones draw the last sub-mesh again.
    std::vector<Ref<Material>> materials;
    /// Overrides the materials' values for this renderer alone. Not stored, and not cloned.
    PropertyBlock properties;
    /// Multiplies the vertex colours.
    Color color = Color::White;
    /// Only opaque materials cast shadows.
    ShadowCasting castShadows = ShadowCasting::On;
    bool receiveShadows = true;
    /// Added to the material's order.
    int sortingOrder = 0;
    /// Into `RenderSettings::lightmaps`, which is read at the second texture coordinates; -1 for none.
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual Ref<Material> DefaultMaterial() const { return Material::DefaultUnlit(); }

private:
    std::vector<Ref<Material>> ownMaterials;
};

}
