#pragma once

#include "tests/bench/Bench.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Bench {

/// A challenge's steps without the menus, drawn at 540x960 and played by the careful bots: the time of each frame while
/// a mini-game plays, by the mini-game's type. `steps` plays only the first so many. Each challenge is played once
/// however often it is asked for.
const FrameTimes& PlayedTrial(const std::string& challenge, size_t steps = SIZE_MAX);

/// `frame-median-GAME-alone` and `frame-worst-GAME-alone` for each game, read from the trial named beside it.
class AloneFrames {
public:
    AloneFrames(std::initializer_list<std::pair<const char*, const char*>> gamesAndTrials);

private:
    std::vector<Measurement> measurements;
};

}
