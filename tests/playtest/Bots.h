#pragma once

#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "tests/playtest/Player.h"

namespace Corvane::Project {

/// The bot of each kind of mini-game. A bot is called once play has started, and is left as soon as play is over, so it
/// need not watch the clock. If it returns before that, the player waits for the timers.
class Bots {
public:
    /// With every bot of bots/BotList.cpp.
    Bots();

    template <class TMiniGame> void Add(void (*play)(Player&, Ref<TMiniGame>)) {
        bots[typeid(TMiniGame)] = [play](Player& player, Ref<MiniGameBase> game) {
            play(player, game.As<TMiniGame>());
        };
    }

    /// From `Playing` until play is over, with a picture every few seconds. Throws if there is no bot for a player who
    /// is not idle, or if play never ends.
    void Play(Player& player, Ref<MiniGameBase> game) const;

private:
    std::map<std::type_index, std::function<void(Player&, Ref<MiniGameBase>)>> bots;
};

}
