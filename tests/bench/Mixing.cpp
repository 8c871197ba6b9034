#include "tests/bench/Trial.h"

using namespace Corvane::Bench;

namespace {

/// The dunk game by itself, with both of its tins: the first of each ingredient falls in play.
const Measurement median("frame-median-MixingDunkMiniGame-alone", "ms", 16.7,
                         [] { return PlayedTrial("MixingDunkTest").Percentile("MixingDunkMiniGame", 0.5); });
const Measurement worst("frame-worst-MixingDunkMiniGame-alone", "ms", 50,
                        [] { return PlayedTrial("MixingDunkTest").Percentile("MixingDunkMiniGame", 1); });

/// The shelf game by itself: Rizedoz's three icings, the first step of his cake.
const Measurement shelfMedian("frame-median-MixingIngredientsMiniGame-alone", "ms", 16.7,
                              [] { return PlayedTrial("Rizedoz", 1).Percentile("MixingIngredientsMiniGame", 0.5); });
const Measurement shelfWorst("frame-worst-MixingIngredientsMiniGame-alone", "ms", 50,
                             [] { return PlayedTrial("Rizedoz", 1).Percentile("MixingIngredientsMiniGame", 1); });

/// The distribution game by itself: the temple's three bars, cut and fed to its mixers, the first step of its cake.
const Measurement distributionMedian("frame-median-IngredientDistributionMiniGame-alone", "ms", 16.7, [] {
    return PlayedTrial("Mayan", 1).Percentile("IngredientDistributionMiniGame", 0.5);
});
const Measurement distributionWorst("frame-worst-IngredientDistributionMiniGame-alone", "ms", 50, [] {
    return PlayedTrial("Mayan", 1).Percentile("IngredientDistributionMiniGame", 1);
});

}
