/*
 * Registers the fields of the step data with the reflection system under the names used in the
 * settings, and marks the references that must be set.
 */
#include "game/minigames/mixing/distribution/DistributionData.h"

#include "engine/core/Reflection.h"
#include "game/minigames/mixing/distribution/Mixer.h"

namespace Corvane::Project {

void BadPart::Reflect(TypeBuilder<BadPart>& type) {
    type.Field("start", &BadPart::start).Field("end", &BadPart::end);
}

void IngredientSpawn::Reflect(TypeBuilder<IngredientSpawn>& type) {
    type.Field("badParts", &IngredientSpawn::badParts);
}

void IngredientPartID::Reflect(TypeBuilder<IngredientPartID>& type) {
    type.Base<EnumItem>().Field("visualPrefab", &IngredientPartID::visualPrefab).Required();
}

void MixerID::Reflect(TypeBuilder<MixerID>& type) {
    // Only the prefab is required; a mixer without a size keeps the default of 1, an equal share
    // beside others of size 1.
    type.Base<EnumItem>().Field("mixerPrefab", &MixerID::mixerPrefab).Required().Field("size", &MixerID::size);
}

void MixerSpawn::Reflect(TypeBuilder<MixerSpawn>& type) {
    type.Field("mixerID", &MixerSpawn::mixerID).Required().Field("cakeIndex", &MixerSpawn::cakeIndex);
}

void IngredientDistributionStepConfig::Reflect(TypeBuilder<IngredientDistributionStepConfig>& type) {
    using Self = IngredientDistributionStepConfig;
    // A step that gives no duration keeps the default of 500 seconds.
    type.Field("stepDuration", &Self::stepDuration).Field("ingredientPartID", &Self::ingredientPartID).Required();
    // Empty lists are not refused here but by the config's OnValidate.
    type.Field("ingredientSpawns", &Self::ingredientSpawns).Field("mixerSpawns", &Self::mixerSpawns);
}

}
