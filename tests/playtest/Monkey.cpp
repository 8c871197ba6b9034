/*
 * Plays the game at random for a number of frames and keeps a record of which challenges and
 * mini-games it got into. Run repeats an action and a look at where the game stands, and takes a
 * growing road.states as the sign of progress; without it, the monkey is led back to the main
 * menu. The actions are drawn from the player's random source, so adding, removing or reordering
 * draws changes what a given seed does. The record also steers the play, since the monkey heads
 * for challenges whose reveal it has not yet seen.
 */
#include "tests/playtest/Monkey.h"

#include "devtools/panel/TweakPanelDisplayController.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/layout/RectTransform.h"
#include "framework/ui/windows/WindowID.h"
#include "game/Svc.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "tests/playtest/StepRunner.h"

namespace Corvane::Project {

namespace {

// How long the game may go without entering a new state before Run steps in, converted from game
// time into frames.
constexpr int SuspiciousFrames = int(400 / Player::FrameTime);
constexpr Vector2Int ScreenSizes[] = {{540, 960}, {411, 960}, {720, 960}, {1080, 1920}, {90, 160}, {1, 1}};

bool IsInGame() {
    return Road::State() == GameStates::SpInGame;
}

/// A player has no developer tools, whose buttons may rightly refuse with an error: in a debug build the monkey shuts
/// the tweak panel that a stray tap opened, and gives the tools' object, whose controls it leaves alone.
Ref<SceneObject> ShutDeveloperTools() {
    const Ref<TweakPanelDisplayController> tools = TweakPanelDisplayController::Instance();
    if (!tools) return nullptr;
    if (tools->IsOpen()) tools->CloseTweakPanel();
    return tools->Owner();
}

}

// Returns an empty string when the frames are used up, or the message of the exception that
// stopped it. The way back to the menu may run past the budget, as it is not cut short.
std::string Monkey::Run(int frames) {
    const Vector2Int usualSize = Screen::Size();
    const int end = player.FramesRun() + frames;
    try {
        while (player.FramesRun() < end) {
            const size_t statesBefore = road.states.size();
            const int limit = std::min(end, player.FramesRun() + SuspiciousFrames);
            while (road.states.size() == statesBefore && player.FramesRun() < limit) {
                Act();
                NoteWhereItIs();
            }
            // Passed over when progress was made and frames remain. Otherwise the monkey has to
            // find its way back, also once at the very end, which proves that the game can still
            // be led home. The usual size is restored first, as controls can hardly be hit on a
            // 1x1 screen.
            if (road.states.size() != statesBefore && player.FramesRun() < end) continue;
            Screen::SetSize(usualSize);
            road.ReturnToMainMenu();
        }
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

// Each chance is drawn only if those before it failed, so the numbers are shares of what is left.
// In the menus at an ordinary size, the 0.6 for controls comes to about 0.55 of all actions.
void Monkey::Act() {
    ShutDeveloperTools();
    // Pausing as often as it does everything else, it would quit every cake long before the reveal.
    if (Chance(IsInGame() ? 0.004f : 0.06f)) {
        PressKey(Key::Escape);
    } else if (Chance(0.01f)) {
        // Enter gives the selected control a second click, perhaps after its window has gone.
        PressKey(Key::Enter);
    } else if (Chance(0.01f)) {
        Minimise();
    } else if (Chance(0.0003f)) {
        // Counted first, so that a relaunch that throws still shows in the total.
        ++relaunches;
        test.Relaunch();
    } else if (Chance(Screen::Width() < 100 ? 0.3f : 0.01f)) {
        // On the two tiny sizes, less than 100 wide, this is far likelier, so that the monkey soon
        // gets out again.
        Resize();
    } else if (Chance(IsInGame() ? 0.1f : 0.6f)) {
        // A wish that cannot be reached from the present screen falls back to tapping some
        // control.
        if (!Chance(0.5f) || !HeadForAWish()) TapControl();
    } else if (Chance(0.4f)) {
        Tap(Anywhere());
    } else {
        // Drawn in a statement of its own because C++ does not fix the order in which arguments
        // are evaluated, and the same seed should give the same drag.
        const Vector2 from = Anywhere();
        Drag(from, Anywhere());
    }
    Frames(1, Chance(0.2f) ? 30 : 4);
}

void Monkey::NoteWhereItIs() {
    const Ref<GameController> controller = Svc::GameController();
    const Ref<MiniGameSequence> sequence = controller ? controller->CurrentMiniGameSequence() : nullptr;
    if (!sequence) return;
    const std::string& name = sequence->Config()->Name();
    // Drops everything up to the first underscore, so "XY_Cake" is kept under "Cake". Without an
    // underscore, npos + 1 wraps to 0 and the whole name is used.
    std::vector<std::string>& seen = reached[name.substr(name.find('_') + 1)];
    const Ref<MiniGameBase> game = controller->CurrentMiniGameInstance();
    // The reveal takes precedence over a mini-game. One that exists but is not being played gives
    // an empty name, which is not recorded.
    const std::string now = Road::State() == GameStates::SpReveal ? "reveal"
                            : game && game->IsPlaying()           ? game->Type().name
                                                                  : "";
    if (!now.empty() && std::ranges::find(seen, now) == seen.end()) seen.push_back(now);
}

// A wish is kept over many calls until its reveal has been recorded; then another unbaked
// challenge is drawn, or any at all once none is left.
bool Monkey::HeadForAWish() {
    const auto isBaked = [&](const std::string& name) {
        return std::ranges::find(reached[name], "reveal") != reached[name].end();
    };
    if (wish.empty() || isBaked(wish)) {
        std::vector<std::string> unbaked;
        for (const std::string& name : PlayableChallenges()) {
            if (!isBaked(name)) unbaked.push_back(name);
        }
        if (unbaked.empty()) unbaked = PlayableChallenges();
        wish = unbaked[player.random.Range(0, int(unbaked.size()))];
    }
    const Ref<SceneObject> way = Road::WayTo(FindChallenge(wish));
    if (!Player::CanReach(way)) return false;
    Tap(Spot(way).pixels);
    return true;
}

void Monkey::TapControl() {
    // Mostly the pause button is left alone, so that a cake is not interrupted all the time; one
    // time in twenty it may be tapped too.
    const Ref<SceneObject> spared = Chance(0.05f) ? nullptr : Road::Control(WindowID::InGame(), "pauseButton");
    const Ref<SceneObject> tools = ShutDeveloperTools();
    std::vector<Ref<SceneObject>> controls;
    for (const Ref<Selectable>& control : Scenes::FindComponents<Selectable>()) {
        const Ref<Slider> slider = control.As<Slider>();
        // A slider is taken hold of by its handle, if it has one, so reach and position are judged
        // there.
        const Ref<SceneObject> grip = slider && slider->HandleRect() ? slider->HandleRect()->Owner() : control->Owner();
        if (spared && grip->IsDescendantOf(spared)) continue;
        if (tools && grip->IsDescendantOf(tools)) continue;
        if (Player::CanReach(grip)) controls.push_back(grip);
    }
    if (controls.empty()) return;
    const Ref<SceneObject> control = controls[player.random.Range(0, int(controls.size()))];
    const Vector2 at = Spot(control).pixels;
    // Half the time the slider is pulled level to the right edge, a value that random points would
    // rarely reach.
    if (control->GetComponentInParent<Slider>())
        return Drag(at, Chance(0.5f) ? Anywhere() : Vector2(Screen::Width(), at.y));
    Tap(at);
    if (Chance(0.2f)) Tap(at);
}

void Monkey::Tap(Vector2 at) {
    Input::Send(PointerInput{PointerAction::Press, at});
    Frames(1, 3);
    Input::Send(PointerInput{PointerAction::Release, at});
    player.Frame();
}

void Monkey::Drag(Vector2 from, Vector2 to) {
    player.Press(from);
    player.MoveTo(to, player.random.Range(0.05f, 0.7f));
    if (Chance(0.3f)) Frames(1, 60);
    // Minimising lets go of all input in the middle of the drag, so the Release below then comes
    // after the pointer is already up.
    if (Chance(0.03f)) Minimise();
    if (Chance(0.003f)) player.PressKey(Key::Escape);
    player.Release();
}

void Monkey::PressKey(Key key) {
    Input::Send(KeyInput{key, true});
    Frames(1, 2);
    // No frame is run here after the key goes up; the one that follows comes from the end of Act.
    Input::Send(KeyInput{key, false});
}

void Monkey::Minimise() {
    Input::ReleaseAll();
    Application::SetPaused(true);
    Frames(1, 10);
    Application::SetPaused(false);
}

void Monkey::Resize() {
    Screen::SetSize(ScreenSizes[player.random.Range(0, int(std::size(ScreenSizes)))]);
}

Vector2 Monkey::Anywhere() {
    const float x = player.random.Value();
    return Spot::OnScreen({x, player.random.Value()}).pixels;
}

void Monkey::Frames(int fewest, int most) {
    // One is added because Range leaves out its upper end: Frames(1, 3) runs 1, 2 or 3 frames.
    for (int left = player.random.Range(fewest, most + 1); left > 0; --left) player.Frame();
}

}
