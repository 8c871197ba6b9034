/*
 * Turns what a bot wants to do into pointer, key and text input, spread over the frames that a
 * person would need. Gestures send their input and then run frames through Frame, which paces
 * them, calls the hooks and throws PlayIsOver, so a gesture can be cut short at any frame. They
 * share the finger's position, its miss and whether it is down: Press sets these, the moves carry
 * them on and Release lifts the finger. Targets reach them as a Spot, already in pixels.
 */
#include "tests/playtest/Player.h"

#include "engine/core/Finally.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/text/Unicode.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/Svc.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "game/ui/buttons/SlideButton.h"
#include "presentation/cameras/CremioCameraService.h"
#include "presentation/cameras/VirtualizedCamera.h"
#include "tests/support/Finger.h"

#include <thread>

namespace Corvane::Project {

namespace {

constexpr float TapSeconds = 0.07f;
constexpr float PauseAfterRelease = 0.15f;
constexpr float ShortestMove = 0.15f;
/// In screen heights a second.
constexpr float HandSpeed = 1.2f;
/// A person's reaction time, in seconds.
constexpr float FastestReaction = 0.15f, SlowestReaction = 0.4f;
// The header states the mean as a number of its own, so a change to either bound stops the build
// until that number follows.
static_assert(Player::MeanReaction == (FastestReaction + SlowestReaction) / 2);
/// How far a fingertip lands from what it aims at on a screen 960 pixels high.
constexpr float FingerMiss = 5;

// At least one frame, so that no time is too short to be seen and the traces never divide by zero.
// A tap's 0.07 s is 2.1 frames, hence 2.
int FramesIn(float seconds) {
    return std::max(1, RoundToInt(seconds / Player::FrameTime));
}

Ref<SlideButton> ReachableSlideButton() {
    for (const Ref<SlideButton>& button : Scenes::FindComponents<SlideButton>()) {
        if (Player::CanReach(button->GetSlider()->HandleRect()->Owner())) return button;
    }
    return nullptr;
}

}

Spot::Spot(Vector3 worldPoint) : pixels(Svc::Camera()->MainCamera()->GetCamera()->WorldToScreenPoint(worldPoint)) {}

Spot::Spot(const Ref<SceneObject>& object)
    : pixels(Canvas::RootOf(object) ? Finger::On(object) : Spot(object->Position()).pixels) {}

Spot Spot::On(const Ref<SceneObject>& uiObject, Vector2 fraction) {
    return Finger::On(uiObject, fraction);
}

Spot Spot::OnScreen(Vector2 fraction) {
    return Vector2(Screen::Size()) * fraction;
}

void Player::Frame() {
    if (keepsRealTime) {
        const auto now = std::chrono::steady_clock::now();
        if (nextFrameAt > now) std::this_thread::sleep_until(nextFrameAt);
        // After a late frame the schedule starts again from now instead of hurrying to catch up.
        // Due at 100 ms and reached at 90, the frame waits and the next is due at 133; reached at
        // 150, the next is due at 183.
        nextFrameAt = std::max(now, nextFrameAt) + std::chrono::microseconds(int(FrameTime * 1e6f));
    }
    application->RunFrame();
    ++framesRun;
    afterFrame();
    if (interruptions) interruptions();
    // A watched game that no longer exists counts as over, too. The throw comes last, so the hooks
    // have already run for this frame.
    if (watched.WasSet() && (!watched || watched->State() >= MiniGameState::Finished)) throw PlayIsOver();
}

// Runs its own loop instead of Frame, so an interruption that calls this cannot set off another
// one, and PlayIsOver waits for the next ordinary frame. With `isDown` cleared, a later Release
// does nothing and Guide returns false.
void Player::Background(float seconds) {
    Input::ReleaseAll();
    isDown = false;
    Application::SetPaused(true);
    const Finally back([] { Application::SetPaused(false); });
    for (int left = FramesIn(seconds); left > 0; --left) {
        const auto now = std::chrono::steady_clock::now();
        if (nextFrameAt > now) std::this_thread::sleep_until(nextFrameAt);
        nextFrameAt = std::max(now, nextFrameAt) + std::chrono::microseconds(int(FrameTime * 1e6f));
        application->RunFrame();
        ++framesRun;
        afterFrame();
    }
}

void Player::GoAway(float seconds) {
    Release();
    Application::SetPaused(true);
    // What the game says as it goes leaves before it stops.
    Frame();
    std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
    // One frame as long as the whole absence, run while the game is still paused. It is not
    // counted in `framesRun` and calls no hook.
    application->RunFrame(seconds);
    Application::SetPaused(false);
    nextFrameAt = std::chrono::steady_clock::now();
    Frame();
}

void Player::Wait(float seconds) {
    for (int left = FramesIn(seconds); left > 0; --left) Frame();
}

// The condition is asked before the first frame and again after the last: a limit of 10 s means up
// to 300 frames and 301 questions. What already holds costs no frame.
bool Player::WaitUntil(FunctionRef<bool()> done, float limit) {
    for (int left = FramesIn(limit); !done(); --left) {
        if (left <= 0) return false;
        Frame();
    }
    return true;
}

void Player::Await(std::string_view what, FunctionRef<bool()> done, float limit) {
    if (WaitUntil(done, limit)) return;
    Shot("stuck");
    throw Error("Waited {} s in vain for {}", limit, what);
}

void Player::Send(PointerAction action, Vector2 at) {
    // What is kept is where the finger really is, so an aim beyond the edge stays on the last
    // pixel: on a screen 540 wide, x = 567 becomes 539.
    position = glm::clamp(at, Vector2(0), Vector2(Screen::Size() - 1));
    Input::Send(PointerInput{action, position});
    Frame();
}

void Player::React() {
    if (IsHand()) Wait(random.Range(FastestReaction, SlowestReaction));
}

float Player::MissRadius() const {
    return IsHand() ? FingerMiss * float(Screen::Height()) / 960 : 0;
}

void Player::DrawMiss() {
    // The other styles leave the bots' own draws as they were.
    if (IsHand()) miss = random.InsideUnitCircle() * MissRadius();
}

void Player::Press(Spot at) {
    Press([&] { return at; });
}

void Player::Press(FunctionRef<Spot()> at) {
    Release();
    React();
    DrawMiss();
    // Set before Send, whose frame may bring an interruption that lifts the finger; set
    // afterwards, it would claim that the finger is still down.
    isDown = true;
    Send(PointerAction::Press, Aim(at().pixels));
}

void Player::MoveTo(Spot to, float seconds) {
    const Vector2 from = position, missBefore = miss;
    // On a screen 960 high the hand covers 1152 pixels a second, so a move of 480 takes 0.15 +
    // 0.42 = 0.57 s, or 17 frames.
    if (seconds <= 0) seconds = ShortestMove + glm::distance(from, to.pixels) / (HandSpeed * float(Screen::Height()));
    // The finger leaves from where it is, and lands a little off the new mark.
    DrawMiss();
    const Vector2 landing = Aim(to.pixels);
    miss = missBefore;
    // Trace adds the miss to each point, so the path takes it off first. From x = 100 to a mark at
    // 400 with a new miss of 4, the finger runs straight from 100 to 404, and the miss is then
    // kept as 4 for the moves that follow.
    Trace(seconds, [&](float fraction) { return Spot(Lerp(from, landing, fraction) - miss); });
    miss = landing - to.pixels;
}

void Player::Trace(float seconds, FunctionRef<Spot(float)> path) {
    const int frames = FramesIn(seconds);
    for (int frame = 1; frame <= frames; ++frame)
        Send(PointerAction::Move, Aim(path(float(frame) / float(frames)).pixels));
}

bool Player::TraceUntil(float seconds, FunctionRef<Spot(float)> path, FunctionRef<bool()> seen) {
    const int frames = FramesIn(seconds);
    for (int frame = 1; frame <= frames; ++frame) {
        if (seen()) return true;
        Send(PointerAction::Move, Aim(path(float(frame) / float(frames)).pixels));
    }
    // Asked once more, since the last move may have been the one that did it.
    return seen();
}

bool Player::Guide(FunctionRef<Vector2()> held, FunctionRef<Vector2()> mark, float tolerance, float limit) {
    if (!isDown) return false;
    DrawMiss();
    // How far the held thing still has to go to lie beside the mark by the miss. The finger moves
    // by this difference, so it need not be at the held point itself.
    const auto error = [&] { return mark() + miss - held(); };
    // One sweep to where it looks to go, then small corrections as it is seen to arrive.
    const Vector2 first = position + error();
    const float seconds = ShortestMove + glm::distance(position, first) / (HandSpeed * float(Screen::Height()));
    const Vector2 from = position;
    for (int frame = 1, frames = FramesIn(seconds); frame <= frames; ++frame)
        Send(PointerAction::Move, Lerp(from, first, float(frame) / float(frames)));
    // A quarter of the hand's speed: 9.6 pixels a frame on a screen 960 high.
    const float step = HandSpeed * float(Screen::Height()) * FrameTime / 4;
    for (int left = FramesIn(limit); left > 0; --left) {
        const Vector2 off = error();
        // Without the miss this is the true gap between held and mark. The hand settles a miss
        // away from the mark, so the radius must be allowed for, or it might never arrive. A zero
        // `off` also returns here, before the division below.
        if (glm::length(off - miss) <= tolerance + MissRadius()) return true;
        Send(PointerAction::Move, position + off * std::min(1.0f, step / glm::length(off)));
    }
    return glm::length(error() - miss) <= tolerance + MissRadius();
}

void Player::Release() {
    if (!isDown) return;
    React();
    isDown = false;
    Send(PointerAction::Release, position);
    Wait(PauseAfterRelease);
}

void Player::Tap(Spot at) {
    Press(at);
    Hold(TapSeconds);
    Release();
}

void Player::Drag(Spot from, Spot to, float seconds) {
    Press(from);
    MoveTo(to, seconds);
    Release();
}

void Player::Type(std::string_view text) {
    for (const char32_t character : Unicode::Decode(text)) {
        Input::Send(TextInput{Unicode::Encode(character)});
        Wait(0.08f);
    }
}

void Player::PressKey(Key key) {
    Input::Send(KeyInput{key, true});
    Wait(TapSeconds);
    Input::Send(KeyInput{key, false});
    Wait(PauseAfterRelease);
}

bool Player::CanReach(const Ref<SceneObject>& control) {
    if (!control || !control->ActiveInHierarchy()) return false;
    const Ref<Selectable> selectable = control->GetComponentInParent<Selectable>();
    if (selectable && !selectable->IsInteractable()) return false;
    const Vector2 middle = Spot(control).pixels;
    if (!Rect::FromMinMax(Vector2(0), Vector2(Screen::Size())).Contains(middle)) return false;
    const RaycastResult hit = EventSystem::Current().Raycast(middle);
    // Any part of the enclosing Selectable will do, so an icon within a button counts as reached
    // when the touch meets the button's background.
    return hit && hit.object->IsDescendantOf(selectable ? selectable->Owner() : control);
}

void Player::Click(const Ref<SceneObject>& control) {
    Await(control->Path(), [&] { return CanReach(control); });
    Tap(control);
}

void Player::ScrollTo(const Ref<SceneObject>& control) {
    const Ref<ScrollView> list = control->GetComponentInParent<ScrollView>();
    if (!list) return;
    const Rect view = RectTransform::Of(list->Owner())->ScreenRect();
    // A slow drag moves the list about as far as the finger went, and does not fling it.
    for (int drags = 0; drags < 40; ++drags) {
        const Rect rect = RectTransform::Of(control)->ScreenRect();
        if (view.Contains(rect.Min()) && view.Contains(rect.Min() + rect.Size())) return;
        // At most a third of the view at a time, centred on its middle, so the finger stays inside
        // the list. In a view 600 high, a control 700 below the centre gives 200: the finger goes
        // from 100 below the centre to 100 above it.
        const float away = std::clamp(view.Center().y - rect.Center().y, -view.height / 3, view.height / 3);
        Drag(view.Center() - Vector2(0, away / 2), view.Center() + Vector2(0, away / 2), 0.6f);
        Wait(0.5f);
    }
    throw Error("Could not scroll {} into view", control->Path());
}

void Player::SlideToFinish() {
    Await("the finish slider", [] { return bool(ReachableSlideButton()); });
    const Ref<Slider> slider = ReachableSlideButton()->GetSlider();
    // It may still be moving into place.
    Wait(0.3f);
    // Aims 5% past the right end: 20 pixels on a slider 400 wide, which leaves room for a hand
    // that lands short.
    Drag(slider->HandleRect(), Spot::On(slider->Owner(), {1.05f, 0.5f}));
}

void Player::Shot(std::string_view name) {
    if (shotFolder.empty()) return;
    std::filesystem::create_directories(shotFolder);
    // The count goes up only when a picture is taken, so the names sort in the order of the run.
    const std::filesystem::path path = shotFolder / fmt::format("{:02}-{}.png", ++shotCount, name);
    if (!Graphics::Screenshot().SavePng(path)) throw Error("Could not write {}", path.string());
}

}
