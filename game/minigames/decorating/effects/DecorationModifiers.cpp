/*
 * Recolours decorations from the results of earlier steps. ModifyDecoration lets each modifier
 * below an object look up what it needs, while ColorizeDecoration passes on a colour manager the
 * caller already has. Both act on the object's current children, so parts added later need another
 * call.
 */
#include "game/minigames/decorating/effects/DecorationModifiers.h"

#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/mixing/outputs/ColorOutputManager.h"
#include "game/minigames/mixing/outputs/ColorizableRenderer.h"

namespace Corvane::Project {

void DecorationModifierColor::Reflect(TypeBuilder<DecorationModifierColor>& type) {
    using Self = DecorationModifierColor;
    type.Base<Component>().Field("renderer", &Self::renderer).Required();
    type.Field("colorOutputId", &Self::colorOutputId).Required().Field("slot", &Self::slot);
}

void DecorationModifierColor::Modify(Ref<SequenceGenerationResults> results, Ref<MiniGameSequenceStep> step) {
    const auto colors = MiniGameStepUtilities::GetComponentForId<ColorOutputManager>(colorOutputId, step, results);
    // If no step produced this colour output, the materials keep the colours they have.
    if (!colors) return;
    // Every material of the renderer gets the same slot's colour.
    for (const Ref<Material>& material : renderer->OwnMaterials())
        material->SetColor("_BaseColor", colors->GetColorForSlot(slot));
}

void ModifyDecoration(const SceneObject& decoration, const Ref<SequenceGenerationResults>& results,
                      const Ref<MiniGameSequenceStep>& step) {
    for (const auto& modifier : decoration.GetComponentsInChildren<IDecorationModifier>())
        modifier->Modify(results, step);
}

void ColorizeDecoration(const SceneObject& decoration, const Ref<ColorOutputManager>& colors) {
    // Null is a normal argument here and leaves the decoration unchanged.
    if (!colors) return;
    for (const auto& renderer : decoration.GetComponentsInChildren<ColorizableRenderer>()) renderer->ApplyColor(colors);
}

}
