/*
 * Prepares an object for paint on first use and passes splats on to its PaintTarget.
 * ApplyPaintingConfig must come before PaintAtPosition, as it makes sure that the target exists
 * and that the renderers show the config's colours.
 */
#include "game/minigames/painting/brushes/Paintable.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void Paintable::Reflect(TypeBuilder<Paintable>& type) {
    type.Base<Component>()
        .Field("textureSize", &Paintable::textureSize)
        .Field("downscaleSize", &Paintable::downscaleSize)
        .Field("paintColorInsteadOfMask", &Paintable::paintColorInsteadOfMask);
}

void Paintable::OnStart() {
    TryInitialize();
    // A config may have been applied before the start.
    if (appliedPaintingConfig) UpdateMaterialProperties();
}

void Paintable::SetTextureResolution(TextureSize paintResolution, TextureSize newDownscaleSize) {
    textureSize = paintResolution;
    downscaleSize = newDownscaleSize;
}

// Runs once, from OnStart or the first config, whichever comes first. A target already on the
// object is reused, but its sizes are overwritten. Renderers added below the object later are not
// picked up.
void Paintable::TryInitialize() {
    if (std::exchange(initialized, true)) return;
    paintTarget = GetComponent<Project::PaintTarget>();
    if (!paintTarget) paintTarget = Owner()->AddComponent<Project::PaintTarget>();
    paintTarget->setupOnStart = true;
    paintTarget->paintTextureSize = textureSize;
    paintTarget->downscaledPaintTextureSize = downscaleSize;
    renderers = GetComponentsInChildren<Renderer>();
}

void Paintable::ApplyPaintingConfig(std::shared_ptr<PaintingConfig> config) {
    TryInitialize();
    // The exchange yields the former config, so materials are touched only when the pointer
    // differs. This matters because the painter calls it for each splat.
    if (std::exchange(appliedPaintingConfig, config) != config) UpdateMaterialProperties();
}

void Paintable::UpdateMaterialProperties() {
    const auto& config = appliedPaintingConfig;
    for (const auto& renderer : renderers) {
        if (renderer && config)
            ShowPaintColors(*renderer, config->Colors(), config->GetGlitterMask(), config->UseGlitter());
    }
}

void Paintable::PaintAtPosition(Brush& brush, Vector3 worldPosition, Vector3 worldNormal) {
    paintTarget->PaintObject(worldPosition, worldNormal, brush, paintColorInsteadOfMask);
}

void Paintable::ClearPaint() {
    // Before initialisation there is no target, and so nothing to clear.
    if (paintTarget) paintTarget->ClearPaint();
}

void PaintableProxyCollider::Reflect(TypeBuilder<PaintableProxyCollider>& type) {
    type.Base<Component>()
        .Field("paintable", &PaintableProxyCollider::paintable)
        .Required()
        .Field("updateTransform", &PaintableProxyCollider::updateTransform)
        .Field("transformReference", &PaintableProxyCollider::transformReference);
}

void PaintableProxyCollider::OnUpdate() {
    // Copies position and rotation but not scale. transformReference must be set if
    // updateTransform is on.
    if (updateTransform) Owner()->SetPose(transformReference->Position(), transformReference->Rotation());
}

}
