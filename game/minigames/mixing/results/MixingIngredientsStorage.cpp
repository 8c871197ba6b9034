/*
 * Runs the generators of the attached config over the stored mixing record, once for each step.
 * For a step without input it first stores a fresh record made from the config's recipes, then
 * takes the same path.
 */
#include "game/minigames/mixing/results/MixingIngredientsStorage.h"

#include "game/minigames/core/storage/SequenceGenerationResults.h"
#include "game/minigames/mixing/recipes/MixingConfigs.h"

namespace Corvane::Project {

void MixingIngredientsStorage::GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) {
    if (!SerializableData() || results->IsStepGenerated(step)) return;
    for (const auto& generator : GetAttachedConfig<IMixingIngredientsMiniGameConfig>()->GetMixingResultGenerators()) {
        generator->GenerateResult(*this, step, results);
    }
    results->MarkStepAsGenerated(step);
}

void MixingIngredientsStorage::GenerateNoInputResults(Ref<MiniGameSequenceStep> step,
                                                      Ref<SequenceGenerationResults> results) {
    // Checked before anything is stored, so that a step with generated results keeps the record
    // they came from.
    if (results->IsStepGenerated(step)) return;
    const auto config = GetAttachedConfig<IMixingIngredientsMiniGameConfig>();
    SetSerializableData(MixingResults(config->RecipeLiquidGraceFraction(), config->LayerRecipes()));
    // Needs at least one recipe, which the config promises.
    SerializableData()->GetResult(0)->SetHasBakedLayer(true);
    GenerateResults(step, results);
}

}
