/*
 * Turns a seed into a full chaos party and renders such a plan as JSON. All draws come from one
 * generator in a fixed sequence (party size, then links, then faults), so adding, removing or
 * reordering a draw changes what later draws yield for the same seed.
 */
#include "tests/playtest/Chaos.h"

#include "engine/core/Random.h"
#include "engine/core/reflection/EnumInfo.h"

namespace Corvane::Project {

const std::vector<GameStates>& FaultMoments() {
    // A draw picks an entry by its position, so reordering or inserting states changes the plans
    // of existing seeds.
    static const std::vector<GameStates> moments{
        GameStates::MpLobby,  GameStates::MpLocationReveal, GameStates::MpChallengeReveal, GameStates::MpPreGame,
        GameStates::MpInGame, GameStates::MpWaitingRoom,    GameStates::MpPostGame,        GameStates::MpReveal,
        GameStates::MpVote,   GameStates::MpResults,        GameStates::MpPostSession};
    return moments;
}

ChaosPlan PlanChaos(uint64_t seed) {
    // The seed is mixed first: the generator's states for neighbouring seeds follow each other, and their parties would
    // be one another's, shifted by a draw.
    Random random(Random(seed).Next());
    // The upper bound of an integer range is excluded: 3 to 6 players.
    ChaosPlan plan{.seed = seed, .players = random.Range(3, 7)};
    for (int player = 0; player < plan.players; ++player) {
        LinkShape link{.delayMilliseconds = random.Range(5, 61)};
        // Jitter never exceeds the link's own delay, nor 20: a delay of 5 allows 0 to 5, a delay
        // of 60 allows 0 to 20.
        link.jitterMilliseconds = random.Range(0, std::min(link.delayMilliseconds, 20) + 1);
        link.lossPercent = random.Range(0, 4);
        plan.links.push_back(link);
    }
    const auto& moments = FaultMoments();
    // Two to four faults, drawn independently, so one victim may be struck more than once, even
    // after the same state.
    for (int count = random.Range(2, 5); count > 0; --count) {
        Fault fault;
        const float kind = random.Value();
        // A draw of 0.39 kills, 0.4 sends to the background, 0.7 freezes.
        fault.kind = kind < 0.4f ? FaultKind::Kill : kind < 0.7f ? FaultKind::Background : FaultKind::Freeze;
        fault.victim = random.Range(0, plan.players);
        fault.after = moments[size_t(random.Range(0, int(moments.size())))];
        fault.delaySeconds = random.Range(0.0f, 6.0f);
        fault.seconds = fault.kind == FaultKind::Background ? random.Range(5.0f, 40.0f)
                        : fault.kind == FaultKind::Freeze   ? random.Range(2.0f, 15.0f)
                                                            : random.Range(1.0f, 5.0f);
        plan.faults.push_back(fault);
    }
    return plan;
}

JsonValue DescribePlan(const ChaosPlan& plan) {
    JsonValue::Array links, faults;
    for (const LinkShape& link : plan.links)
        links.push_back(JsonValue::Object{
            {"delay", link.delayMilliseconds}, {"jitter", link.jitterMilliseconds}, {"loss", link.lossPercent}});
    // Indexed by the value of `FaultKind`, so the names must keep its order and cover each kind.
    constexpr std::array<const char*, 3> kinds{"kill", "background", "freeze"};
    for (const Fault& fault : plan.faults)
        faults.push_back(JsonValue::Object{{"kind", kinds[size_t(fault.kind)]},
                                           {"player", fault.victim},
                                           {"after", EnumName(fault.after)},
                                           {"delay", double(fault.delaySeconds)},
                                           {"seconds", double(fault.seconds)}});
    // A seed of 2^63 or more appears as a negative number; casting it back to `uint64_t` restores
    // it.
    return JsonValue::Object{
        {"seed", int64_t(plan.seed)}, {"players", plan.players}, {"links", links}, {"faults", faults}};
}

}
