/*
 * Carries the colours of an earlier mixing step onto renderers. Each config entry ties a shader
 * property to a colour slot, and applying writes the slot's colour into the renderer's own
 * properties. The generator uses this on a fresh copy of its prefab, then files the copy under the
 * step's results.
 */
#include "game/minigames/mixing/outputs/ColorizableRenderer.h"

#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/core/storage/SequenceGenerationResults.h"
#include "game/minigames/mixing/outputs/ColorOutputManager.h"

namespace Corvane::Project {
namespace {

/// In the order of `ColorizableProperty`.
constexpr ShaderProperty PropertyIds[] = {"_CakeColor", "_OverlayColor1", "_OverlayColor2", "_OverlayColor3",
                                          "_OverlayColor4"};

}

void ColorizableRenderer::ColorizableMaterialConfig::Reflect(TypeBuilder<ColorizableMaterialConfig>& type) {
    type.Field("propertyId", &ColorizableMaterialConfig::propertyId)
        .Field("colorSlot", &ColorizableMaterialConfig::colorSlot);
}

void ColorizableRenderer::Reflect(TypeBuilder<ColorizableRenderer>& type) {
    using Self = ColorizableRenderer;
    type.Base<Component>().Field("renderer", &Self::renderer).Required();
    type.Field("applyDuringResourceGeneration", &Self::applyDuringResourceGeneration)
        .Field("materialConfigs", &Self::materialConfigs);
}

void ColorizableRenderer::ApplyColor(const Ref<ColorOutputManager>& colorOutputManager) {
    if (!colorOutputManager) return;
    // The enum value is the index, so OverlayColor2, which is 2, picks "_OverlayColor2". A new
    // property needs its name at the same place in the array. A slot that was never mixed is
    // written as white, not skipped.
    for (const auto& [property, slot] : materialConfigs)
        renderer->properties.SetColor(PropertyIds[int(property)], colorOutputManager->GetColorForSlot(slot));
}

void ColorizableRenderer::ApplyColor(const Ref<ColorOutputManager>& colorOutputManager, ColorSlot colorSlot) {
    if (!colorOutputManager) return;
    for (const auto& [property, slot] : materialConfigs) {
        // Several properties may share one slot, so the loop goes on after a match.
        if (slot == colorSlot)
            renderer->properties.SetColor(PropertyIds[int(property)], colorOutputManager->GetColorForSlot(slot));
    }
}

void ColorizableRenderer::ResetColors() {
    renderer->properties.Clear();
}

void ColorizedGameObjectMiniGameResourceGenerator::Reflect(
    TypeBuilder<ColorizedGameObjectMiniGameResourceGenerator>& type) {
    type.Base<GameObjectMiniGameResourceGenerator>();
    type.Field("colorOutputId", &ColorizedGameObjectMiniGameResourceGenerator::colorOutputId).Required();
}

void ColorizedGameObjectMiniGameResourceGenerator::Generate(Ref<MiniGameSequenceStep> attachedStep,
                                                            Ref<SequenceGenerationResults> results) {
    // If this gives no manager, the parts ignore the call and the copy keeps the template's look.
    const auto colors =
        MiniGameStepUtilities::GetComponentForId<ColorOutputManager>(colorOutputId, attachedStep, results);
    const Ref<SceneObject> instance = Instantiate(prefab.Get());
    for (const Ref<IColorizableRenderer>& part : instance->GetComponentsInChildren<IColorizableRenderer>()) {
        // Parts that opt out stay uncoloured here and need a later call to ApplyColor.
        if (part->ApplyDuringResourceGeneration()) part->ApplyColor(colors);
    }
    // Added last, so the stored result already has its colours.
    results->AddResultToResourceGenerator(this, instance, true);
}

}
