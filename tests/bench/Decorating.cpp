#include "tests/bench/Trial.h"

using namespace Corvane::Bench;

namespace {

/// The median and the worst playing frame of the decorating games, each in its own trial: the painted cake, and the
/// stencilled layer's cut sheet and its two coats, once its colours are mixed. The fondant is measured in the temple's
/// trial, with the games that build it.
struct DecoratingFrames {
    DecoratingFrames() {
        for (const auto& [game, trial] : {std::pair{"ModelPaintingMiniGame", "PaintingTest"},
                                          std::pair{"StencilPaintingMiniGame", "StencilTest"}}) {
            measurements.emplace_back(std::string("frame-median-") + game + "-alone", "ms", 16.7,
                                      [game, trial] { return PlayedTrial(trial).Percentile(game, 0.5); });
            measurements.emplace_back(std::string("frame-worst-") + game + "-alone", "ms", 50,
                                      [game, trial] { return PlayedTrial(trial).Percentile(game, 1); });
        }
    }
    std::vector<Measurement> measurements;
};

const DecoratingFrames decoratingFrames;

}
