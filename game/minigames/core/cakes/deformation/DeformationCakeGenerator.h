#pragma once

#include "framework/assets/AssetReference.h"
#include "game/minigames/core/cakes/CakeGenerator.h"

namespace Corvane::Project {

class DeformationGeneratedCakeLayer;

/// How one layer came out. `DeformationRoot` explains the numbers.
struct DeformationCakeGeneratorLayerData {
    AssetReferenceGameObject layerPrefab;
    std::string layerGuid;
    Ref<ReferenceId> layerId;
    /// Multiples of the template's size.
    float heightScale = 1, widthScale = 1;
    Vector2 bend;
    float twist = 0, taper = 0, bulge = 0, noise = 0, scale = 1;
    int seed = 0;
};

/// The limits within which a mixing result shapes one layer.
struct DeformationCakeGeneratorLayerSettings {
    static constexpr float MinimumLayerScale = 1, PerfectLayerScale = 1;

    static void Reflect(TypeBuilder<DeformationCakeGeneratorLayerSettings>& type);

    bool alwaysConsiderAsBaked = false;
    /// Which stored result it comes from.
    int targetRecipeIndex = 0;
    Ref<ReferenceId> outputId;
    float minimumLayerWidthScale = 0.7f, perfectLayerWidthScale = 1;
    float minimumLayerHeightScale = 0.7f, perfectLayerHeightScale = 1;
    float maximumBendFraction = 1.5f;
    float maximumBend = 0, maximumBulge = 0, maximumTaper = 0, maximumTwist = 0;
    AssetReferenceGameObject layerPrefab;
};

class DeformationCakeGenerator : public CakeGenerator {
public:
    using CakeGenerator::CakeGenerator;

    /// The layer takes its shape in `FinishCakeGeneration`.
    Ref<DeformationGeneratedCakeLayer> AddLayer(const DeformationCakeGeneratorLayerData& layerData);
};

}
