#pragma once

#include "game/minigames/core/cakes/deformation/DeformationCakeGenerator.h"
#include "game/minigames/core/storage/MiniGameStorage.h"
#include "generated/IngredientDistributionResultGenerators.h"

namespace Corvane::Project {

class IngredientDistributionStorage;

/// How well one layer of the cake was filled, over every step that fed it.
class IngredientDistributionOutputResult : public Object {
public:
    static void Reflect(TypeBuilder<IngredientDistributionOutputResult>& type);

    IngredientDistributionOutputResult() = default;
    /// Draws the layer's identity and seed.
    explicit IngredientDistributionOutputResult(int layerIndex);

    const std::string& ResultGuid() const { return resultGuid; }
    int RandomSeed() const { return randomSeed; }
    int LayerIndex() const { return layerIndex; }
    /// How far the mixers missed their fill, -1..1; 0 is perfect.
    float FillModifier() const { return fillModifier; }
    /// The share of what went in that was spoiled, 0..1.
    float BadPartsModifier() const { return badPartsModifier; }

    /// Each addition is clamped on its own.
    void AlterFillModifier(float amount) { fillModifier = Clamp(fillModifier + amount, -1, 1); }
    void AlterBadPartsModifier(float amount) { badPartsModifier = Clamp01(badPartsModifier + amount); }

private:
    std::string resultGuid;
    int randomSeed = 0;
    int layerIndex = 0;
    float fillModifier = 0, badPartsModifier = 0;
};

/// What the distribution game stores: a result for each layer that a mixer fed, in the order they were first fed.
class IngredientDistributionOutputResults : public StepRecord {
public:
    static void Reflect(TypeBuilder<IngredientDistributionOutputResults>& type);
    std::string FindFault() const override;

    const std::vector<IngredientDistributionOutputResult>& Results() const { return results; }
    /// The first with that layer index.
    Ref<IngredientDistributionOutputResult> TryGetResult(int layerIndex);
    Ref<const IngredientDistributionOutputResult> TryGetResult(int layerIndex) const;
    /// Logs an error for a layer that has none.
    Ref<IngredientDistributionOutputResult> GetOutputResultByLayerIndex(int layerIndex);
    Ref<IngredientDistributionOutputResult> GetOrAddResult(int layerIndex);

private:
    std::vector<IngredientDistributionOutputResult> results;
};

/// Turns the distribution game's results into something later steps use.
class IngredientDistributionResultGenerator
    : public EnumItem,
      public IngredientDistributionResultGeneratorsAccessors<IngredientDistributionResultGenerator> {
public:
    static void Reflect(TypeBuilder<IngredientDistributionResultGenerator>& type);

    virtual void GenerateResult(const IngredientDistributionStorage& storage, const Ref<MiniGameSequenceStep>& step,
                                const Ref<SequenceGenerationResults>& results) = 0;
};

class IngredientDistributionResultGenerators : public Enum<IngredientDistributionResultGenerator> {};

/// A cake with a layer for each settings entry whose layer was fed. Underfilled layers come out smaller and lumpy,
/// overfilled ones larger.
class DeformedCakeIngredientDistributionResultGenerator : public IngredientDistributionResultGenerator,
                                                          public ICakeGeneratorConfig {
public:
    using LayerData = DeformationCakeGeneratorLayerData;
    using LayerSettings = DeformationCakeGeneratorLayerSettings;

    static void Reflect(TypeBuilder<DeformedCakeIngredientDistributionResultGenerator>& type);

    void GenerateResult(const IngredientDistributionStorage& storage, const Ref<MiniGameSequenceStep>& step,
                        const Ref<SequenceGenerationResults>& results) override;
    static LayerData ShapeLayer(const IngredientDistributionOutputResult& result, const LayerSettings& settings);

    bool ShouldAlignLayers() const final { return shouldAlignLayers; }
    float CakeLayerOffset() const final { return cakeLayerOffset; }

private:
    Ref<ReferenceId> cakeCollectionOutputId;
    bool shouldAlignLayers = false;
    float cakeLayerOffset = 0;
    std::vector<LayerSettings> generatorSettings;
};

}
