/*
 * Keeps a result for each cake layer that was fed and turns the record into a layered cake. During
 * play, results are found or added by layer index; FindFault checks that a record's numbers lie in
 * range. The generator goes through its own layer settings, looks up the result for each and
 * shapes a layer from its fill modifier, then finishes the cake and adds it to the sequence step.
 */
#include "game/minigames/mixing/distribution/DistributionResults.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/data/Guid.h"
#include "game/minigames/core/cakes/GeneratedCake.h"
#include "game/minigames/core/storage/SequenceGenerationResults.h"
#include "game/minigames/mixing/distribution/DistributionConfig.h"
#include "game/minigames/mixing/generators/DeformedLayer.h"

namespace Corvane::Project {

void IngredientDistributionOutputResult::Reflect(TypeBuilder<IngredientDistributionOutputResult>& type) {
    using Self = IngredientDistributionOutputResult;
    // The record's name is spelled out, so renaming or moving the C++ class does not change it.
    type.Record().FullName("Corvane.Project.MiniGames.IngredientDistribution.Data.Results."
                           "IngredientDistributionOutputResult");
    type.Field("resultGuid", &Self::resultGuid).Field("randomSeed", &Self::randomSeed);
    type.Field("layerIndex", &Self::layerIndex).Field("fillModifier", &Self::fillModifier);
    type.Field("badPartsModifier", &Self::badPartsModifier);
}

// The identifier and the seed are drawn once, here, and kept in the record. Generating from the
// same record again therefore hands the same pair to the layer's shaping.
IngredientDistributionOutputResult::IngredientDistributionOutputResult(int layerIndex)
    : resultGuid(Guid::New().ToString()), randomSeed(Random::Shared().Range(0, 900'000'000)), layerIndex(layerIndex) {}

void IngredientDistributionOutputResults::Reflect(TypeBuilder<IngredientDistributionOutputResults>& type) {
    type.Base<StepRecord>().Record().FullName(
        "Corvane.Project.MiniGames.IngredientDistribution.Data.Results.IngredientDistributionOutputResults");
    type.Field("results", &IngredientDistributionOutputResults::results);
}

// Returns a description of the first fault found. A record without results has nothing to fault
// and passes.
std::string IngredientDistributionOutputResults::FindFault() const {
    for (const IngredientDistributionOutputResult& result : results) {
        // Written as a negated range test so that NaN is caught too: its comparisons are false, so
        // a plain test for below -1 or above 1 would let it through. The limits themselves pass,
        // so an empty mixer's -1 is valid.
        if (!(result.FillModifier() >= -1 && result.FillModifier() <= 1)) return "a fill modifier lies outside -1..1";
        if (!(result.BadPartsModifier() >= 0 && result.BadPartsModifier() <= 1))
            return "a bad-parts modifier lies outside 0..1";
    }
    return {};
}

// The Ref points at the element inside the record, not at a copy, so changes made through it land
// in the record. It is null when the layer was never fed.
Ref<IngredientDistributionOutputResult> IngredientDistributionOutputResults::TryGetResult(int layerIndex) {
    const auto found = std::ranges::find(results, layerIndex, &IngredientDistributionOutputResult::LayerIndex);
    return found == results.end() ? nullptr : &*found;
}

Ref<const IngredientDistributionOutputResult> IngredientDistributionOutputResults::TryGetResult(int layerIndex) const {
    // The cast only borrows the search above, which changes nothing, and the result goes back as
    // const.
    return const_cast<IngredientDistributionOutputResults&>(*this).TryGetResult(layerIndex);
}

// For callers that expect the layer to be there: a missing one is logged, but null is still
// returned and must be checked for.
Ref<IngredientDistributionOutputResult>
IngredientDistributionOutputResults::GetOutputResultByLayerIndex(int layerIndex) {
    const auto result = TryGetResult(layerIndex);
    if (!result) Log::Error("Could not find OutputResult with layer index {}.", layerIndex);
    return result;
}

// Looking before adding keeps each layer index to a single entry. Callers here ask again for each
// mixer instead of keeping a Ref while more layers are added.
Ref<IngredientDistributionOutputResult> IngredientDistributionOutputResults::GetOrAddResult(int layerIndex) {
    if (const auto result = TryGetResult(layerIndex)) return result;
    return &results.emplace_back(layerIndex);
}

void IngredientDistributionResultGenerator::Reflect(TypeBuilder<IngredientDistributionResultGenerator>& type) {
    type.Base<EnumItem>();
}

void DeformedCakeIngredientDistributionResultGenerator::Reflect(
    TypeBuilder<DeformedCakeIngredientDistributionResultGenerator>& type) {
    using Self = DeformedCakeIngredientDistributionResultGenerator;
    type.Base<IngredientDistributionResultGenerator>()
        .Field("cakeCollectionOutputId", &Self::cakeCollectionOutputId)
        .Required();
    type.Field("shouldAlignLayers", &Self::shouldAlignLayers).Field("cakeLayerOffset", &Self::cakeLayerOffset);
    type.Field("generatorSettings", &Self::generatorSettings).Required();
}

void DeformedCakeIngredientDistributionResultGenerator::GenerateResult(const IngredientDistributionStorage& storage,
                                                                       const Ref<MiniGameSequenceStep>& step,
                                                                       const Ref<SequenceGenerationResults>& results) {
    // The storage's GenerateResults has already made sure that there is a record and that it holds
    // a result.
    const IngredientDistributionOutputResults& record = *storage.SerializableData();
    DeformationCakeGenerator cakeGenerator(this);
    // A layer is found by its index alone: the record holds only the layers that were fed, in the order they were.
    for (const LayerSettings& settings : generatorSettings) {
        if (const auto result = record.TryGetResult(settings.targetRecipeIndex))
            cakeGenerator.AddLayer(ShapeLayer(*result, settings));
    }
    if (cakeGenerator.CakeLayerCount() == 0 && !generatorSettings.empty()) {
        // A record from elsewhere may lack even that layer: then it comes out as if nothing had gone in.
        const LayerSettings& first = generatorSettings.front();
        const auto result = record.TryGetResult(first.targetRecipeIndex);
        IngredientDistributionOutputResult empty;
        // A modifier of -1 makes ShapeLayer use a size factor of 0 and a noise of 1.
        empty.AlterFillModifier(-1);
        cakeGenerator.AddLayer(ShapeLayer(result ? *result : empty, first));
    }
    const Ref<GeneratedCake> cake = cakeGenerator.FinishCakeGeneration();
    cake->SetReferenceId(cakeCollectionOutputId);
    results->AddResultToStep(step, cake->Owner());
}

auto DeformedCakeIngredientDistributionResultGenerator::ShapeLayer(const IngredientDistributionOutputResult& result,
                                                                   const LayerSettings& settings) -> LayerData {
    const float fill = result.FillModifier();
    // The modifier counts from a full layer, so one is added to get the size factor: -0.2 becomes
    // 0.8, 0 becomes 1 and 0.5 becomes 1.5.
    LayerData layer = SizedLayer(settings, result.ResultGuid(), result.RandomSeed(), fill + 1);
    // Only an underfilled layer gets noise, as much as it lacks: -0.2 gives 0.2, while a full or
    // overfilled one gets none.
    layer.noise = fill < 0 ? -fill : 0;
    const float bendRange = settings.maximumBendFraction - 1;
    // Places the fill, held to 0..1, between 1, where the weight is 0, and maximumBendFraction,
    // where it is 1. With a fraction of 0.5, a fill of 0.75 gives -0.25 / -0.5 = 0.5, and a fill
    // of 0.5 or less gives 1. A fraction of exactly 1 would divide by zero, so the weight is then
    // 0.
    const float weight = bendRange == 0 ? 0 : Clamp01((Clamp01(fill) - 1) / bendRange);
    WarpLayer(layer, settings, weight);
    return layer;
}

}
