/*
 * Turns stored mixing results into output objects. Each generator makes a fresh scene object,
 * gives its output manager the configured reference id, fills it from the mixes and then adds the
 * object to the step's results. Both find a layer by the recipe index in their configs and ask
 * `HasLayer` before reading it. They differ in what they do about a layer that is absent or not
 * baked.
 */
#include "game/minigames/mixing/generators/OutputGenerators.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/storage/SequenceGenerationResults.h"
#include "game/minigames/mixing/outputs/ColorOutputManager.h"
#include "game/minigames/mixing/results/MixingIngredientsStorage.h"

namespace Corvane::Project {

void ColorOutputConfig::Reflect(TypeBuilder<ColorOutputConfig>& type) {
    using Self = ColorOutputConfig;
    type.Field("targetRecipeIndex", &Self::targetRecipeIndex).Field("targetColorSlot", &Self::targetColorSlot);
    type.Field("alwaysComplete", &Self::alwaysComplete).Field("defaultColor", &Self::defaultColor);
}

void ColorMixingResultGenerator::Reflect(TypeBuilder<ColorMixingResultGenerator>& type) {
    type.Base<MixingResultGenerator>().Field("colorOutputId", &ColorMixingResultGenerator::colorOutputId).Required();
    type.Field("colorOutputConfigs", &ColorMixingResultGenerator::colorOutputConfigs);
}

void ColorMixingResultGenerator::GenerateResult(const MixingIngredientsStorage& storage,
                                                const Ref<MiniGameSequenceStep>& step,
                                                const Ref<SequenceGenerationResults>& results) {
    const MixingResults& mixes = *storage.SerializableData();
    const auto output = SceneObject::Create("Color mixing output")->AddComponent<ColorOutputManager>();
    output->SetReferenceId(colorOutputId);

    bool usedDefault = false;
    for (const ColorOutputConfig& config : colorOutputConfigs) {
        const int index = config.targetRecipeIndex;
        // A layer that exists but was not baked goes on to the next branch, just as an absent one
        // does. Without `alwaysComplete`, or with a negative index, this loop stores nothing for
        // it.
        if (mixes.HasLayer(index) && mixes.Results()[index].HasBakedLayer()) {
            output->StoreColorForSlot(config.targetColorSlot, mixes.Results()[index].LiquidColor());
        } else if (index >= 0 && config.alwaysComplete) {
            output->StoreColorForSlot(config.targetColorSlot, config.defaultColor);
            usedDefault = true;
        }
    }
    // There is always one colour to work with.
    if (!usedDefault && !colorOutputConfigs.empty()) {
        // This also runs when baked layers were stored: if the first one was baked, its slot is
        // written again with the same colour. If the first layer exists but is not baked, its
        // liquid colour is taken as it is, and if it is absent the slot gets white. An empty
        // config list stores no colour at all.
        const int index = colorOutputConfigs.front().targetRecipeIndex;
        output->StoreColorForSlot(colorOutputConfigs.front().targetColorSlot,
                                  mixes.HasLayer(index) ? mixes.Results()[index].LiquidColor() : Color::White);
    }
    results->AddResultToStep(step, output->Owner());
}

void ConsistencyMixingResultGenerator::Reflect(TypeBuilder<ConsistencyMixingResultGenerator>& type) {
    type.Base<MixingResultGenerator>().Field("outputId", &ConsistencyMixingResultGenerator::outputId).Required();
    type.Field("outputConfigs", &ConsistencyMixingResultGenerator::outputConfigs);
}

void ConsistencyMixingResultGenerator::GenerateResult(const MixingIngredientsStorage& storage,
                                                      const Ref<MiniGameSequenceStep>& step,
                                                      const Ref<SequenceGenerationResults>& results) {
    const MixingResults& mixes = *storage.SerializableData();
    const auto output = SceneObject::Create("ConsistencyMixingResults")->AddComponent<MixConsistencyOutputManager>();
    output->SetReferenceId(outputId);
    for (const MixConsistencyConfig& config : outputConfigs) {
        // Whether the layer was baked is not asked here: one that exists is rated by its config,
        // and an absent one is left out with no default.
        if (mixes.HasLayer(config.targetRecipeIndex))
            output->Store(config.targetRecipeIndex, config.DirtinessOf(mixes.Results()[config.targetRecipeIndex]));
    }
    results->AddResultToStep(step, output->Owner());
}

}
