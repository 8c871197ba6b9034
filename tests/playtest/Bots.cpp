#include "tests/playtest/Bots.h"

#include "engine/core/Time.h"

namespace Corvane::Project {

namespace {

constexpr float SecondsBetweenShots = 6;
constexpr float LongestPlay = 600;

}

void Bots::Play(Player& player, Ref<MiniGameBase> game) const {
    const MiniGameBase& played = *game;
    const std::string name = ShortTypeName(typeid(played));
    const auto bot = bots.find(typeid(played));
    if (bot == bots.end() && player.style != PlayStyle::Idle) throw Error("There is no bot for {}", name);

    const float start = Time::UnscaledNow();
    float nextShot = start + 1;
    const Action<> outer = player.afterFrame;
    player.afterFrame = {Unowned, [&] {
                             outer();
                             if (Time::UnscaledNow() > start + LongestPlay) throw Error("{} does not end", name);
                             if (Time::UnscaledNow() < nextShot) return;
                             nextShot += SecondsBetweenShots;
                             player.Shot(name);
                         }};
    const auto stopWatching = [&] {
        player.Watch(nullptr);
        player.afterFrame = outer;
    };

    player.Watch(game);
    try {
        // The time to take in the scene, in which the timers start and the HUD arrives.
        player.Wait(0.7f);
        if (player.style != PlayStyle::Idle) bot->second(player, game);
        player.Release();
        while (true) player.Frame();
    } catch (const PlayIsOver&) {
        stopWatching();
    } catch (...) {
        stopWatching();
        throw;
    }
    player.Release();
    player.Wait(0.4f);
    player.Shot(name + "-finished");
}

}
