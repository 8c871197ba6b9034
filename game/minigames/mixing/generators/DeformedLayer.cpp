/*
 * Computes a layer's shape in two steps: `SizedLayer` sets its scales and seed, then `WarpLayer`
 * distorts it with numbers drawn from that seed.
 */
#include "game/minigames/mixing/generators/DeformedLayer.h"

#include "engine/core/Random.h"

namespace Corvane::Project {

DeformationCakeGeneratorLayerData SizedLayer(const DeformationCakeGeneratorLayerSettings& settings,
                                             std::string layerGuid, int seed, float fill) {
    // Unclamped, so that a fill above 1 counts: from a least scale of 0.5 and a perfect one of 1,
    // a fill of 1.5 gives 1.25.
    return {.layerPrefab = settings.layerPrefab,
            .layerGuid = std::move(layerGuid),
            .layerId = settings.outputId,
            .heightScale = LerpUnclamped(settings.minimumLayerHeightScale, settings.perfectLayerHeightScale, fill),
            .widthScale = LerpUnclamped(settings.minimumLayerWidthScale, settings.perfectLayerWidthScale, fill),
            .seed = seed};
}

void WarpLayer(DeformationCakeGeneratorLayerData& layer, const DeformationCakeGeneratorLayerSettings& settings,
               float weight) {
    // A generator of its own, so that rebuilding a cake never fixes what the game draws next.
    Random random(uint64_t(layer.seed));
    const auto eitherWay = [&](float maximum) { return random.Range(-weight * maximum, weight * maximum); };
    // The order of the draws is part of the shape. Swapping two, or adding one in between, would
    // change what existing seeds give. The bulge takes no draw.
    layer.twist = eitherWay(settings.maximumTwist);
    layer.bend.x = eitherWay(settings.maximumBend);
    layer.bend.y = eitherWay(settings.maximumBend);
    layer.taper = random.Range(0.0f, weight * settings.maximumTaper);
    layer.bulge = weight * settings.maximumBulge;
}

}
