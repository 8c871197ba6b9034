#include "tests/bench/Trial.h"

using namespace Corvane::Bench;

namespace {

/// The median and the worst playing frame of the games that have no trial of their own, each in one cake: the temple,
/// which is stacked, dressed and covered in fondant in one trial, and the planets, whose mixing belt is the only one.
const AloneFrames buildingFrames{{"StackingCakesMiniGame", "Mayan"},
                                 {"AssemblyMiniGame", "Mayan"},
                                 {"FondantDecorationMiniGame", "Mayan"},
                                 {"ConveyorBeltMixingMiniGame", "Planets"}};

}
