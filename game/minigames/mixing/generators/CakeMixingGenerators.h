#pragma once

#include "game/minigames/mixing/generators/DeformedLayer.h"
#include "game/minigames/mixing/generators/MixingResultGenerator.h"

namespace Corvane::Project {

/// Builds a cake with a layer for each settings entry whose result was baked. There is always at least one.
class CakeMixingResultGenerator : public MixingResultGenerator, public ICakeGeneratorConfig {
public:
    using LayerData = DeformationCakeGeneratorLayerData;
    using LayerSettings = DeformationCakeGeneratorLayerSettings;

    static void Reflect(TypeBuilder<CakeMixingResultGenerator>& type);

    void GenerateResult(const MixingIngredientsStorage& storage, const Ref<MiniGameSequenceStep>& step,
                        const Ref<SequenceGenerationResults>& results) final;
    virtual LayerData ShapeLayer(const MixingResult& result, const LayerSettings& settings) const = 0;

    bool ShouldAlignLayers() const final { return shouldAlignLayers; }
    float CakeLayerOffset() const final { return cakeLayerOffset; }

private:
    Ref<ReferenceId> cakeCollectionOutputId;
    bool shouldAlignLayers = false;
    float cakeLayerOffset = 0;
    std::vector<LayerSettings> generatorSettings;
};

/// Layers shrink with too little in the tin, go lumpy with anything missing, and warp without their solids.
class DeformedCakeMixingResultGenerator : public CakeMixingResultGenerator {
public:
    LayerData ShapeLayer(const MixingResult& result, const LayerSettings& settings) const override;
};

/// Balls never warp, but go lumpy with wrong ingredients.
class SphereCakeMixingResultGenerator : public CakeMixingResultGenerator {
public:
    LayerData ShapeLayer(const MixingResult& result, const LayerSettings& settings) const override;
};

}
