#include "tests/playtest/Bots.h"

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "game/distractions/kinds/ObscuringSabotage.h"
#include "game/hud/feedback/GamePrompt.h"
#include "game/ui/windows/WindowService.h"

namespace Corvane::Project {

namespace {

constexpr float SecondsBetweenShots = 6;
constexpr float LongestPlay = 600;

/// Smoke over the screen blocks the game until it is wiped away: big strokes from side to side, or a few careless ones.
void WipeAwaySmoke(Player& player) {
    const auto smoke = [] { return Scenes::FindComponent<ObscuringSabotageVisualizer>(); };
    if (!smoke()) return;
    player.Shot("smoke");
    const int strokes = player.IsSloppy() ? 3 : 40;
    for (int i = 0; i < strokes && smoke() && !smoke()->IsEnding() && smoke()->ClearProgress() <= 1; ++i) {
        const float high = 0.35f + 0.3f * float(i % 3) / 2;
        player.Drag(Spot::OnScreen({0.15f, high}), Spot::OnScreen({0.85f, high + 0.1f}), 0.25f);
        if (i == 1) player.Shot("wiping");
    }
    player.Wait(0.3f);
    player.Shot("wiped");
    player.WaitUntil([&] { return !smoke(); }, 3);
}

bool MessageIsUp() {
    const Ref<WindowID> popup = WindowID::GenericMessagePopup();
    return popup->Exists() && popup->State() == WindowState::Shown;
}

}

void Bots::Play(Player& player, Ref<MiniGameBase> game) const {
    const MiniGameBase& played = *game;
    const std::string name = ShortTypeName(typeid(played));
    const auto bot = bots.find(typeid(played));
    if (bot == bots.end() && player.style != PlayStyle::Idle) throw Error("There is no bot for {}", name);

    const float start = Time::UnscaledNow();
    float nextShot = start + 1;
    bool lastSecondsShot = false;
    // Each prompt is photographed once its bubble has come up.
    const GamePrompt* lastPrompt = nullptr;
    float promptShot = Infinity;
    const Action<> outer = player.afterFrame;
    player.afterFrame = {Unowned, [&] {
                             outer();
                             if (Time::UnscaledNow() > start + LongestPlay) throw Error("{} does not end", name);
                             // A message over the game, such as the word that the room was lost, is read and answered
                             // by whoever plays the game: nobody plays on beneath it.
                             if (MessageIsUp()) throw PlayIsOver();
                             // The warning of the last seconds, once its words have grown.
                             const double warning = played.TimeWarningDisplayTime().Seconds();
                             if (!lastSecondsShot && warning > 0 && played.IsTimerEnabled() &&
                                 played.State() == MiniGameState::Playing &&
                                 played.CurrentDisplayTime() < warning - 0.4) {
                                 lastSecondsShot = true;
                                 player.Shot(name + "-last-seconds");
                             }
                             const auto& prompt = played.CurrentlyShowingPrompt();
                             if (prompt && prompt.get() != lastPrompt)
                                 promptShot = Time::UnscaledNow() + prompt->Delay() + 0.6f;
                             lastPrompt = prompt.get();
                             if (Time::UnscaledNow() >= promptShot) {
                                 promptShot = Infinity;
                                 player.Shot(name + "-prompt");
                             }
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
        if (player.style != PlayStyle::Idle) WipeAwaySmoke(player);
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
    if (MessageIsUp()) {
        player.Shot(name + "-message");
        return;
    }
    player.Wait(0.4f);
    player.Shot(name + "-finished");
}

}
