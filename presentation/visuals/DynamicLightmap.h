#pragma once

#include "engine/render/MeshRenderer.h"
#include "framework/assets/AssetReference.h"
#include "framework/core/routines/Routine.h"

namespace Corvane::Project {

/// Where in the lightmaps one renderer lies.
class DynamicLightmapObject {
public:
    DynamicLightmapObject() = default;
    DynamicLightmapObject(Ref<MeshRenderer> renderer, int lightmapIndex, Vector4 lightmapScaleOffset)
        : renderer(std::move(renderer)), lightmapIndex(lightmapIndex), lightmapScaleOffset(lightmapScaleOffset) {}
    static void Reflect(TypeBuilder<DynamicLightmapObject>& type);

    Ref<MeshRenderer> Renderer() const { return renderer; }
    void Apply() const;

private:
    Ref<MeshRenderer> renderer;
    int lightmapIndex = 0;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};
};

/// Loads a scene's lightmaps and gives them to its renderers, one frame after it is enabled.
class DynamicLightmap : public Component {
public:
    static void Reflect(TypeBuilder<DynamicLightmap>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void SetLightmaps();

    std::optional<std::vector<DynamicLightmapObject>> renderers;
    std::optional<std::vector<AssetReferenceTexture>> lightmaps;
    Routine setLightmapsRoutine;
};

/// Marks an object that casts a shadow into the lightmaps. Nothing reads it while the game runs.
class StaticShadowCaster : public Component {
public:
    static void Reflect(TypeBuilder<StaticShadowCaster>& type);

    ShadowCasting castingMode = ShadowCasting::On;
};

}
