#include "tests/bench/Trial.h"

using namespace Corvane::Bench;

namespace {

/// The median and the worst playing frame of the decorating games, each in its own trial: the painted cake, and the
/// stencilled layer's cut sheet and its two coats, once its colours are mixed. The fondant is measured in the temple's
/// trial, with the games that build it.
const AloneFrames decoratingFrames{{"ModelPaintingMiniGame", "PaintingTest"},
                                   {"StencilPaintingMiniGame", "StencilTest"}};

}
