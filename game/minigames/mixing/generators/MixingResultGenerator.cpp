/*
 * Hands a mixing result to the modifiers found in a layer's scene object, which must therefore
 * exist before the call.
 */
#include "game/minigames/mixing/generators/MixingResultGenerator.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/cakes/GeneratedCake.h"

namespace Corvane::Project {

void MixingResultGenerator::Reflect(TypeBuilder<MixingResultGenerator>& type) {
    type.Base<EnumItem>();
}

void MixingResultGenerator::ApplyModificationsToLayer(const Ref<IGeneratedCakeLayer>& layer,
                                                      const MixingResult& result) {
    // Inactive ones count because a modifier may switch its own object on, which it couldn't do if
    // being off hid it.
    for (const auto& modifier :
         layer->GetSceneObject()->GetComponentsInChildren<IMixingResultModifier>(Inactive::Include)) {
        modifier->Modify(*this, result);
    }
}

}
