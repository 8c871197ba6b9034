#include "tests/bench/Trial.h"

using namespace Corvane::Bench;

namespace {

/// The median and the worst playing frame of the games that have no trial of their own, each in one cake: the temple,
/// which is stacked, dressed and covered in fondant in one trial, and the planets, whose mixing belt is the only one.
struct BuildingFrames {
    BuildingFrames() {
        for (const auto& [game, challenge] :
             {std::pair{"StackingCakesMiniGame", "Mayan"}, std::pair{"AssemblyMiniGame", "Mayan"},
              std::pair{"FondantDecorationMiniGame", "Mayan"}, std::pair{"ConveyorBeltMixingMiniGame", "Planets"}}) {
            measurements.emplace_back(std::string("frame-median-") + game + "-alone", "ms", 16.7,
                                      [game, challenge] { return PlayedTrial(challenge).Percentile(game, 0.5); });
            measurements.emplace_back(std::string("frame-worst-") + game + "-alone", "ms", 50,
                                      [game, challenge] { return PlayedTrial(challenge).Percentile(game, 1); });
        }
    }
    std::vector<Measurement> measurements;
};

const BuildingFrames buildingFrames;

}
