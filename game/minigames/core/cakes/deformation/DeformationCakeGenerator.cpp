/*
 * Adds layers to a cake that is being generated. Each call clones the template under the cake's
 * container, hands the clone its numbers and appends it to the cake's list. The meshes are left
 * alone here, since the numbers only take effect when the layer's `DeformationRoot` is next
 * updated.
 */
#include "game/minigames/core/cakes/deformation/DeformationCakeGenerator.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/cakes/deformation/DeformationGeneratedCakeLayer.h"

namespace Corvane::Project {

void DeformationCakeGeneratorLayerSettings::Reflect(TypeBuilder<DeformationCakeGeneratorLayerSettings>& type) {
    using Settings = DeformationCakeGeneratorLayerSettings;
    type.Field("alwaysConsiderAsBaked", &Settings::alwaysConsiderAsBaked)
        .Field("targetRecipeIndex", &Settings::targetRecipeIndex)
        .Field("outputId", &Settings::outputId)
        .Field("minimumLayerWidthScale", &Settings::minimumLayerWidthScale)
        .Field("perfectLayerWidthScale", &Settings::perfectLayerWidthScale)
        .Field("minimumLayerHeightScale", &Settings::minimumLayerHeightScale)
        .Field("perfectLayerHeightScale", &Settings::perfectLayerHeightScale)
        .Field("maximumBendFraction", &Settings::maximumBendFraction)
        .Field("maximumBend", &Settings::maximumBend)
        .Field("maximumBulge", &Settings::maximumBulge)
        .Field("maximumTaper", &Settings::maximumTaper)
        .Field("maximumTwist", &Settings::maximumTwist)
        .Field("layerPrefab", &Settings::layerPrefab);
}

Ref<DeformationGeneratedCakeLayer>
DeformationCakeGenerator::AddLayer(const DeformationCakeGeneratorLayerData& layerData) {
    // The container is the clone's parent, so it must exist before the template is instantiated.
    CreateCakeContainerIfNotExisting();
    // The template must carry the layer component on its top object, because the result is used at
    // once.
    const auto layer =
        Instantiate(layerData.layerPrefab.Get(), generatedCake->Owner())->GetComponent<DeformationGeneratedCakeLayer>();
    layer->UpdateLayer(layerData);
    // The list runs from the bottom up, so layers must be added in stacking order.
    generatedCake->CakeLayers().push_back(layer);
    return layer;
}

}
