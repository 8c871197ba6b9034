/*
 * Registers the distribution game's settings for reflection, checks them, and turns a stored
 * record into generated results. Validation walks the steps with their bars and mixers. The
 * storage half hands the record to each configured generator and then marks the sequence step as
 * generated; a run without input stores a made-up record first and takes the same path.
 */
#include "game/minigames/mixing/distribution/DistributionConfig.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/storage/SequenceGenerationResults.h"
#include "game/minigames/mixing/distribution/Mixer.h"

namespace Corvane::Project {

void IngredientDistributionMiniGameConfig::Reflect(TypeBuilder<IngredientDistributionMiniGameConfig>& type) {
    using Self = IngredientDistributionMiniGameConfig;
    type.Base<MiniGameConfig>().Field("mixerBadPartsLengthGrace", &Self::mixerBadPartsLengthGrace);
    type.Field("steps", &Self::steps).Field("resultGenerators", &Self::resultGenerators);
}

// With no steps this is 0, not an empty optional.
std::optional<float> IngredientDistributionMiniGameConfig::MaximumGameTime() const {
    float total = 0;
    for (const IngredientDistributionStepConfig& step : steps) total += step.StepDuration();
    return total;
}

std::shared_ptr<MiniGameStorageBase> IngredientDistributionMiniGameConfig::CreateStorage() const {
    return std::make_shared<IngredientDistributionStorage>();
}

void IngredientDistributionMiniGameConfig::OnValidate(Validation& validation) {
    MiniGameConfig::OnValidate(validation);
    validation.Expect(!steps.empty(), "it needs a step");
    for (const IngredientDistributionStepConfig& step : steps) {
        float spoiled = 0;
        for (const IngredientSpawn& bar : step.IngredientSpawns()) {
            for (const BadPart& part : bar.BadParts()) {
                // A stretch of no length passes, since start may equal end.
                validation.Expect(part.Start() >= 0 && part.Start() <= part.End() && part.End() <= 1,
                                  "a bad part must lie within its bar, from its start to its end");
                spoiled += part.Length();
            }
        }
        // Each bar is one long, so the number of bars is the step's whole length. Two bars with
        // 0.4 and 0.6 spoiled give 2 > 1 and pass; one bar spoiled from 0 to 1 gives 1 > 1 and
        // fails, as it leaves no good length for the mixers to share.
        validation.Expect(float(step.IngredientSpawns().size()) > spoiled,
                          "a step needs bars that are not spoiled all over");
        validation.Expect(!step.MixerSpawns().empty(), "a step needs a mixer");
    }
}

void IngredientDistributionConfigOverride::Reflect(TypeBuilder<IngredientDistributionConfigOverride>& type) {
    type.Base<MiniGameConfigOverrideBase>();
}

void IngredientDistributionStorage::GenerateResults(Ref<MiniGameSequenceStep> step,
                                                    Ref<SequenceGenerationResults> generation) {
    const auto record = SerializableData();
    // Leaving here does not mark the step, so a later call can still generate it once there is a
    // record. A step already marked is skipped, which keeps its results from being added twice.
    if (!generation || !record || record->Results().empty() || generation->IsStepGenerated(step)) return;
    for (const auto& generator : GetAttachedConfig<IIngredientDistributionConfig>()->ResultGenerators())
        generator->GenerateResult(*this, step, generation);
    generation->MarkStepAsGenerated(step);
}

void IngredientDistributionStorage::GenerateNoInputResults(Ref<MiniGameSequenceStep> step,
                                                           Ref<SequenceGenerationResults> generation) {
    auto record = std::make_shared<IngredientDistributionOutputResults>();
    const Ref<IngredientDistributionOutputResult> layer = record->GetOrAddResult(0);
    layer->AlterFillModifier(0.5f);
    layer->AlterBadPartsModifier(0.5f);
    // Must come before GenerateResults, which reads the record back from the storage.
    StoreResults(std::move(record));
    GenerateResults(step, generation);
}

}
