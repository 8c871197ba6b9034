#pragma once

#include "engine/core/Random.h"
#include "engine/platform/Input.h"
#include "engine/scene/Application.h"
#include "engine/scene/Component.h"

namespace Corvane::Project {

class MiniGameBase;

/// A careful player goes for every goal, a sloppy one makes a mess, and an idle one lets the timers run out. A hand
/// plays as carefully, but as a person does: by what is drawn, a little late and a few pixels off.
enum class PlayStyle { Careful, Sloppy, Idle, Hand };

/// A place on the screen: pixels, a point in the world, the middle of a UI object or the origin of any other.
struct Spot {
    Spot(Vector2 pixels) : pixels(pixels) {}
    Spot(Vector3 worldPoint);
    Spot(const Ref<SceneObject>& object);
    template <std::derived_from<Component> T> Spot(const Ref<T>& component) : Spot(component->Owner()) {}
    /// A fraction of a UI object's rectangle, or of the screen, from the bottom left.
    static Spot On(const Ref<SceneObject>& uiObject, Vector2 fraction);
    static Spot OnScreen(Vector2 fraction);

    Vector2 pixels;
};

/// Leaves a mini-game's bot, from whatever it was doing, once play is over.
struct PlayIsOver {};

/// Someone in front of the game, who sees everything but acts only with one finger and the keys, at a human's speed.
/// Each call runs the frames that it takes, so a bot is straight-line code. Times are in seconds.
class Player {
public:
    static constexpr float FrameTime = 1.0f / 30;

    /// `application` must outlive it, and may be made again in between.
    explicit Player(std::optional<Application>& application) : application(application) {}

    void Frame();
    void Wait(float seconds);
    /// Sends the game to the background for so long, as a phone does that rings: nothing of the game runs meanwhile
    /// but the network's own thread, and on its return the clocks have moved on by that much at once.
    void GoAway(float seconds);
    /// False if it takes longer than `limit`.
    bool WaitUntil(FunctionRef<bool()> done, float limit = 10);
    /// The same, but throws an error that names `what`.
    void Await(std::string_view what, FunctionRef<bool()> done, float limit = 20);

    /// A hand first takes the time to react, and touches a few pixels off.
    void Press(Spot at);
    /// The same for what may move meanwhile: the place is asked once the hand has reacted.
    void Press(FunctionRef<Spot()> at);
    /// With 0 seconds it takes as long as a hand would.
    void MoveTo(Spot to, float seconds = 0);
    /// Moves along a path, which is asked each frame with 0..1 and so may follow something that moves.
    void Trace(float seconds, FunctionRef<Spot(float)> path);
    /// The same, but the finger stops where it is as soon as `seen` holds; whether it did.
    bool TraceUntil(float seconds, FunctionRef<Spot(float)> path, FunctionRef<bool()> seen);
    void Hold(float seconds) { Wait(seconds); }
    /// Moves the finger that is down until what it carries is drawn over the mark, as an eye guides a hand: `held` and
    /// `mark` are screen points asked afresh each frame. A hand stops a few pixels off. False if that takes longer than
    /// `limit`, or the finger is up.
    bool Guide(FunctionRef<Vector2()> held, FunctionRef<Vector2()> mark, float tolerance = 3, float limit = 3);
    /// Does nothing while the finger is up. A hand lifts only once it has seen that it may.
    void Release();
    void Tap(Spot at);
    void Drag(Spot from, Spot to, float seconds = 0);
    void PressKey(Key key);
    /// Into whichever field has the keyboard, a character at a time.
    void Type(std::string_view text);
    Vector2 FingerPosition() const { return position; }
    /// Also across relaunches of the game, which start the clock again.
    int FramesRun() const { return framesRun; }

    /// Whether a touch in the middle of a UI object would reach it, and find it enabled.
    static bool CanReach(const Ref<SceneObject>& control);
    /// Waits until it can, and taps it.
    void Click(const Ref<SceneObject>& control);
    /// Drags the scrolling list that holds the control until it is in the middle of the list's view.
    void ScrollTo(const Ref<SceneObject>& control);
    /// Waits for the finish slider, and pulls it to its end.
    void SlideToFinish();

    /// Saves "NN-name.png" if there is a `shotFolder`. Nothing else is ever drawn.
    void Shot(std::string_view name);

    /// From now on a frame after which this mini-game's play is over throws `PlayIsOver`. Empty ends that.
    void Watch(Ref<MiniGameBase> miniGame) { watched = std::move(miniGame); }

    bool IsSloppy() const { return style == PlayStyle::Sloppy; }
    bool IsHand() const { return style == PlayStyle::Hand; }
    /// The mean of the hand's wait before a touch, in seconds.
    static constexpr float MeanReaction = 0.275f;
    /// The time that a hand takes to act on what it saw: 150 to 400 ms. Nothing for the other styles.
    void React();
    /// How far a hand misses what it aims at, in pixels. Zero for the other styles.
    float MissRadius() const;

    /// Sends the game to the background for a while, as a call that comes in does, whatever the bot is doing: the
    /// finger lets go, the frames go on, and nothing is touched until it comes back.
    void Background(float seconds);

    PlayStyle style = PlayStyle::Careful;
    /// For a bot's own whims, so that they leave the game's numbers alone.
    Random random{1};
    std::filesystem::path shotFolder;
    Action<> afterFrame;
    /// Runs after each frame but those in the background: what may befall the device, whatever the bot is doing.
    std::function<void()> interruptions;
    /// Each frame then takes at least its own length of real time, as it must against real servers.
    bool keepsRealTime = false;

private:
    void Send(PointerAction action, Vector2 at);

    std::optional<Application>& application;
    Ref<MiniGameBase> watched;
    Vector2 Aim(Vector2 at) const { return at + miss; }
    void DrawMiss();

    Vector2 position{0};
    /// Where the finger lands beside what it aims at, drawn afresh for each touch and each move.
    Vector2 miss{0};
    bool isDown = false;
    int shotCount = 0;
    int framesRun = 0;
    std::chrono::steady_clock::time_point nextFrameAt;
};

}
