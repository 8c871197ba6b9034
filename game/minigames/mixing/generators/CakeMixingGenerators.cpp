/*
 * Builds a cake out of a step's mixing results and files it under the output ID. `GenerateResult`
 * walks the settings entries, has the subclass's `ShapeLayer` turn a result into size and
 * distortion, and runs the modifiers on the layer that comes of it. The subclasses differ in how
 * they weigh solids against liquids.
 */
#include "game/minigames/mixing/generators/CakeMixingGenerators.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/cakes/deformation/DeformationGeneratedCakeLayer.h"
#include "game/minigames/core/storage/SequenceGenerationResults.h"
#include "game/minigames/mixing/results/MixingIngredientsStorage.h"

namespace Corvane::Project {
namespace {

// Sizes are extrapolated past a fill of 1, so this is what stops an overfull tin from growing its
// layer without end.
constexpr float FullestFill = 1.5f;

}

void CakeMixingResultGenerator::Reflect(TypeBuilder<CakeMixingResultGenerator>& type) {
    using Self = CakeMixingResultGenerator;
    type.Base<MixingResultGenerator>().Field("cakeCollectionOutputId", &Self::cakeCollectionOutputId).Required();
    type.Field("shouldAlignLayers", &Self::shouldAlignLayers).Field("cakeLayerOffset", &Self::cakeLayerOffset);
    type.Field("generatorSettings", &Self::generatorSettings).Required();
}

void CakeMixingResultGenerator::GenerateResult(const MixingIngredientsStorage& storage,
                                               const Ref<MiniGameSequenceStep>& step,
                                               const Ref<SequenceGenerationResults>& results) {
    const MixingResults& mixes = *storage.SerializableData();
    DeformationCakeGenerator cakeGenerator(this);
    std::vector<std::string> usedGuids;
    const auto addLayer = [&](const MixingResult& result, const LayerSettings& settings) {
        LayerData layer = ShapeLayer(result, settings);
        // Later records find layers by GUID, so two that were baked from one tin can't share it.
        const auto siblings = std::ranges::count(usedGuids, layer.layerGuid);
        // Kept without the suffix, so that the count goes on rising: three layers from one tin
        // become "a", "a-1" and "a-2".
        usedGuids.push_back(layer.layerGuid);
        if (siblings > 0) layer.layerGuid += fmt::format("-{}", siblings);
        ApplyModificationsToLayer(cakeGenerator.AddLayer(layer), result);
    };

    for (const LayerSettings& settings : generatorSettings) {
        if (!mixes.HasLayer(settings.targetRecipeIndex)) continue;
        const MixingResult& result = mixes.Results()[settings.targetRecipeIndex];
        if (result.HasBakedLayer() || settings.alwaysConsiderAsBaked) addLayer(result, settings);
    }
    // With nothing baked, the first entry still gives a layer, from its unbaked mix or, lacking a
    // record, from an empty result.
    if (cakeGenerator.CakeLayerCount() == 0 && !generatorSettings.empty()) {
        const LayerSettings& first = generatorSettings.front();
        addLayer(mixes.HasLayer(first.targetRecipeIndex) ? mixes.Results()[first.targetRecipeIndex] : MixingResult(),
                 first);
    }

    const Ref<GeneratedCake> cake = cakeGenerator.FinishCakeGeneration();
    cake->SetReferenceId(cakeCollectionOutputId);
    results->AddResultToStep(step, cake->Owner());
}

auto DeformedCakeMixingResultGenerator::ShapeLayer(const MixingResult& result, const LayerSettings& settings) const
    -> LayerData {
    // Missing solids take away from the liquid, but surplus ones add nothing. Solids of 0.75 with
    // liquid of 1 fill to 0.75, and solids of 1.5 with the same liquid only to 1.
    const float fill = Clamp(std::min(0.0f, result.SolidFillRatio() - 1) + result.LiquidFillRatio(), 0, FullestFill);
    LayerData layer = SizedLayer(settings, result.ResultGuid(), result.RandomSeed(), fill);
    layer.noise = std::max(0.0f, 1 - result.IngredientCompletionRatio());
    // Solids of 0.75 warp by a quarter of the maxima, full ones not at all. The layer must have
    // its seed by now, as the warp draws from it.
    WarpLayer(layer, settings, Clamp01(1 - result.SolidFillRatio()));
    return layer;
}

auto SphereCakeMixingResultGenerator::ShapeLayer(const MixingResult& result, const LayerSettings& settings) const
    -> LayerData {
    // A plain average, so a surplus of one makes up for a lack of the other: solids of 1.5 and
    // liquid of 0.5 still fill to 1.
    const float fill = Clamp((result.SolidFillRatio() + result.LiquidFillRatio()) * 0.5f, 0, FullestFill);
    LayerData layer = SizedLayer(settings, result.ResultGuid(), result.RandomSeed(), fill);
    layer.noise = Clamp(result.GetWrongIngredientRatio(), 0, 1.5f);
    return layer;
}

}
