#pragma once

#include "engine/animation/Animated.h"
#include "engine/animation/clip/AnimationClip.h"
#include "engine/animation/timeline/TimelineTrack.h"

namespace Corvane::Engine {

/// What a timeline does when it reaches its end. `Hold` goes on playing the last frame.
enum class TimelineEnd { Stop, Hold, Loop };

/// Plays the tracks that it holds; see docs/animation.md. Times are in seconds. Stopping leaves everything as the last
/// evaluation put it. Disabling the player stops it.
class TimelinePlayer : public Animated {
public:
    static void Reflect(TypeBuilder<TimelinePlayer>& type);

    TimelinePlayer() : Animated(Turn::Timelines) {}

    /// From the current time, or from 0 when it has stopped at its end. It is first evaluated in the animation phase.
    void Play();
    /// Keeps the time and the graph; `Play` goes on.
    void Pause();
    /// Sets the time to 0, without evaluating, and drops the graph.
    void Stop();
    /// Also at speed 0.
    bool IsPlaying() const { return isPlaying; }

    /// After it has ended by itself, this stays at the duration.
    float CurrentTime() const { return time; }
    /// Doesn't evaluate, and raises no signal for what it jumps over.
    void SetTime(float seconds);
    /// As authored, or else up to the last key, clip or signal.
    float Duration() const { return duration; }
    /// Shows the current time now, playing or not.
    void Evaluate();

    /// From `Play` or `Evaluate` until it stops.
    bool HasGraph() const { return hasGraph; }
    float Speed() const { return speed; }
    /// Not negative. Part of the graph: it is ignored without one, and 1 again after a stop.
    void SetSpeed(float value);

    const std::vector<std::shared_ptr<TimelineTrack>>& Tracks() const { return tracks; }
    /// For a control track: shows `to` and raises the signals from `from` on, up to `to` itself if `isLast`.
    void Follow(float from, float to, bool isLast);

    TimelineEnd end = TimelineEnd::Stop;
    bool playOnEnable = false;

private:
    void OnAfterLoad() override;
    void OnValidate(Validation& validation) override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }
    void Advance(float seconds) override;

    void EvaluateFrom(float previousTime);
    void DropGraph();
    /// Brings the tracks in line with `isPlaying` and `hasGraph`.
    void SettleTracks();

    float duration = 0;
    std::vector<std::shared_ptr<TimelineTrack>> tracks;
    AnimationEvents signals;

    float time = 0;
    float speed = 1;
    /// The signals before this time have been raised.
    float signalTime = 0;
    bool isPlaying = false;
    bool hasGraph = false;
    bool areTracksStarted = false;
    bool areTracksBusy = false;
    bool isPausePending = false;
    bool isStopPending = false;
};

}
