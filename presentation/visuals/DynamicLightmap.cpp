/*
 * Puts a list of lightmap textures into the graphics settings and tells renderers which texture,
 * and which part of it, is theirs. In play this waits a frame after enabling; otherwise it happens
 * at once. Disabling cancels a pending handover but leaves lightmaps already set in place.
 */
#include "presentation/visuals/DynamicLightmap.h"

#include "engine/core/Reflection.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Application.h"

namespace Corvane::Project {

void DynamicLightmapObject::Reflect(TypeBuilder<DynamicLightmapObject>& type) {
    type.Field("renderer", &DynamicLightmapObject::renderer)
        .Required()
        .Field("lightmapIndex", &DynamicLightmapObject::lightmapIndex)
        .Field("lightmapScaleOffset", &DynamicLightmapObject::lightmapScaleOffset);
}

void DynamicLightmapObject::Apply() const {
    // An entry without a renderer is passed over, so the others still get their values.
    if (!renderer) return;
    renderer->lightmapIndex = lightmapIndex;
    renderer->lightmapScaleOffset = lightmapScaleOffset;
}

void DynamicLightmap::Reflect(TypeBuilder<DynamicLightmap>& type) {
    type.Base<Component>()
        .Field("renderers", &DynamicLightmap::renderers)
        .Field("lightmaps", &DynamicLightmap::lightmaps);
}

void DynamicLightmap::OnEnable() {
    if (Application::IsPlaying())
        setLightmapsRoutine = Routine::WaitForNumberOfFrames(this, 1, {this, &DynamicLightmap::SetLightmaps});
    else
        SetLightmaps();
}

void DynamicLightmap::OnDisable() {
    Routine::StopAndClear(setLightmapsRoutine);
}

void DynamicLightmap::SetLightmaps() {
    if (!renderers || !lightmaps) return;
    std::vector<Ref<Texture>> textures;
    // The order is kept, since a renderer's lightmapIndex counts into this list: index 1 means the
    // second entry.
    for (const AssetReferenceTexture& lightmap : *lightmaps) textures.push_back(lightmap.Get());
    for (const DynamicLightmapObject& object : *renderers) object.Apply();
    // This replaces the whole list, including what another component put there.
    Graphics::Settings().lightmaps = std::move(textures);
}

void StaticShadowCaster::Reflect(TypeBuilder<StaticShadowCaster>& type) {
    type.Base<Component>().Field("castingMode", &StaticShadowCaster::castingMode);
}

}
