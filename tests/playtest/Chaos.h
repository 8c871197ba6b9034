#pragma once

#include "engine/core/Object.h"
#include "framework/core/json/JsonValue.h"
#include "game/flow/GameStates.h"
#include "tests/playtest/Network.h"

#include <cstdint>
#include <vector>

namespace Corvane::Project {

/// What befalls a player's game: its process is killed and started again, it goes into the background as a phone does
/// when it rings, or it freezes (stopped, with its connections open) and thaws.
enum class FaultKind { Kill, Background, Freeze };

struct Fault {
    FaultKind kind = FaultKind::Kill;
    int victim = 0;
    /// The state that the victim's game must have entered, and how long after that the fault strikes.
    GameStates after = GameStates::MpLobby;
    float delaySeconds = 0;
    /// How long it lasts: in the background, frozen, or dead before it is started again.
    float seconds = 0;
};

/// A chaos party, drawn from a seed: its size, each game's link, and the faults in the order drawn.
struct ChaosPlan {
    uint64_t seed = 0;
    int players = 3;
    std::vector<LinkShape> links;
    std::vector<Fault> faults;
};

/// The same plan for the same seed, on every machine.
ChaosPlan PlanChaos(uint64_t seed);

JsonValue DescribePlan(const ChaosPlan& plan);

/// The states in which a fault may strike, from the lobby to the post-session, in the order a game goes through them.
const std::vector<GameStates>& FaultMoments();

}
