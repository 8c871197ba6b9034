#pragma once

#include "game/minigames/core/cakes/deformation/DeformationCakeGenerator.h"

namespace Corvane::Project {

/// A straight layer, of the least size at a `fill` of 0 and of the perfect size at 1. It grows on beyond that.
DeformationCakeGeneratorLayerData SizedLayer(const DeformationCakeGeneratorLayerSettings& settings,
                                             std::string layerGuid, int seed, float fill);

/// Twists, bends, tapers and bulges it by up to `weight` of the settings' maxima. One seed gives one shape on every
/// device.
void WarpLayer(DeformationCakeGeneratorLayerData& layer, const DeformationCakeGeneratorLayerSettings& settings,
               float weight);

}
