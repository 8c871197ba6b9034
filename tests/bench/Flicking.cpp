/*
 * Times the flicking game in two ways: the search behind one frame of aiming, repeated on a held
 * aim, and the whole frames of a game that the bot plays. Both start from a game booted offscreen
 * with the two steps before it skipped. The played frames are gathered once per process, and the
 * median and worst lines both read them.
 */
#include "engine/platform/Display.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/render/Graphics.h"
#include "game/minigames/building/flicking/FlickingAssemblyBezierLineRenderer.h"
#include "game/minigames/building/flicking/FlickingAssemblyMiniGame.h"
#include "game/minigames/building/flicking/ItemFlickController.h"
#include "tests/bench/Bench.h"
#include "tests/playtest/Playtest.h"
#include "tests/playtest/StepRunner.h"

#include <chrono>

using namespace Corvane::Project;
using namespace Corvane::Bench;

namespace {

using Clock = std::chrono::steady_clock;
using State = ItemFlickController::ControllerState;

/// The flicking game alone, after the earlier steps were left undone, drawn at 540x960.
struct FlickingRun {
    FlickingRun() : test(Arguments(0, nullptr)) {
        Singleton<Display>().Open(DisplayMode::Offscreen, {}, {540, 960});
        Graphics::DrawEveryFrame();
        test.Boot({.home = home.Path()});
        steps.Begin(FindChallenge("FlickingTest"));
        steps.Skip();
        steps.Skip();
        game = CheckedCast<FlickingAssemblyMiniGame>(steps.Start());
    }

    // Runs frames until the fork is selecting and a slot is both interactable and visible. The
    // loop doesn't stop at a match, so the last such slot wins.
    Ref<ItemFlickSlot> AwaitSlot() {
        const auto fork = game->ItemFlickController();
        Ref<ItemFlickSlot> found;
        player.Await("items on the fork", [&] {
            if (fork->CurrentControllerState() != State::Selecting) return false;
            for (const auto& slot : fork->Itemslots()) {
                if (slot->IsInteractable() && slot->IsItemVisible()) found = slot;
            }
            return bool(found);
        });
        return found;
    }

    // The order matters: `player` refers into `test`, and `steps` is built from `player`.
    // Destruction runs backwards, so the folder outlives the game that was booted in it.
    TemporaryFolder home;
    Playtest test;
    Player& player = test.player;
    StepRunner steps{player};
    Ref<FlickingAssemblyMiniGame> game;
};

/// The search of one frame of aiming with nothing under the arc, which sweeps the ghost along all of it, and the arc
/// that the line draws.
const Measurement aiming("aiming-frame", "ms", 1, [] {
    FlickingRun run;
    const auto slot = run.AwaitSlot();
    const auto fork = run.game->ItemFlickController();
    run.player.Press(Spot(slot->Owner()->Position() + Vector3(0, 0.06f, 0)));
    // The offset is about 1.35 control ranges long, so the drag ends beyond the range. The press
    // is held until the timing is over.
    run.player.MoveTo(slot->FlickOriginScreenPosition() + Vector2(0.9f, -1) * fork->ControlRange(), 0.2f);
    run.player.Frame();
    const auto renderer = fork->BezierLineRenderer();
    if (!renderer->IsAiming() || renderer->Alignment().IsValid)
        throw Error("The aim should show an arc that meets nothing");
    const double each = MedianMilliseconds(300, [&] {
        renderer->UpdateCollisionPoint();
        (void)renderer->ArcPoints();
    });
    run.player.Release();
    return each;
});

const FrameTimes& PlayedFrames() {
    static const FrameTimes played = [] {
        FlickingRun run;
        FrameTimes frames;
        Clock::time_point last = Clock::now();
        // A frame's time runs from one callback to the next. `last` moves on even when the game
        // isn't playing: with callbacks at 0, 400 and 416 ms and play noted only at the last, 16
        // ms is added, not 416.
        run.player.afterFrame = {run.game, [&] {
                                     const Clock::time_point now = Clock::now();
                                     if (run.game->IsPlaying())
                                         frames.Add(run.game->Type().name,
                                                    std::chrono::duration<double, std::milli>(now - last).count());
                                     last = now;
                                 }};
        run.steps.bots.Play(run.player, run.game);
        // The callback refers to locals of this lambda, so it is removed before they go.
        run.player.afterFrame = nullptr;
        run.steps.Leave();
        return frames;
    }();
    return played;
}

const Measurement median("frame-median-FlickingAssemblyMiniGame-alone", "ms", 16.7,
                         [] { return PlayedFrames().Percentile("FlickingAssemblyMiniGame", 0.5); });
const Measurement worst("frame-worst-FlickingAssemblyMiniGame-alone", "ms", 50,
                        [] { return PlayedFrames().Percentile("FlickingAssemblyMiniGame", 1); });

}
