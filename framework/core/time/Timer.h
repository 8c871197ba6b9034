#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Steps.h"

#include <memory>

namespace Corvane::Engine {
class SceneObject;
}

namespace Corvane::Framework {

/// A countdown in seconds that is stepped once a frame, whether or not anyone keeps it. Its first step, which counts
/// the current frame, runs when it is started. The timers are stepped by the scene object "TimerHolder", made in the
/// active scene on first use, so they die with that scene unless a routine steps them itself.
class Timer {
public:
    /// `callback` runs once, after the last iteration.
    static std::shared_ptr<Timer> StartTimer(float duration, bool useRealTime = false, Action<> callback = nullptr);
    static std::shared_ptr<Timer> StartLoopedTimer(float loopDuration, int nIterations, Action<> callback,
                                                   bool useRealTime = false);
    /// As many iterations as come nearest to `totalDuration`.
    static std::shared_ptr<Timer> StartLoopedTimer(float loopDuration, float totalDuration, Action<> callback,
                                                   bool useRealTime = false);

    /// These three are of the current iteration.
    float CurrentTime() const { return currentTime; }
    float RemainingTime() const { return remainingTime; }
    float Duration() const { return duration; }
    /// In 0..1; not a number when the duration is 0.
    float NormalizedTime() const { return currentTime / duration; }
    /// The iterations completed.
    int Iteration() const { return iteration; }

    bool IsPaused() const { return isPaused; }
    bool IsCanceled() const { return isCanceled; }
    bool IsStopped() const { return isStopped; }
    bool IsFinished() const { return isFinished; }

    void Pause() { isPaused = true; }
    void Resume() { isPaused = false; }
    /// Either ends the timer at its next step, without its callback and without finishing it.
    void Cancel() { isCanceled = true; }
    void Stop() { isStopped = true; }
    void Reset();
    void SetRemainingTimeAt(float time) { remainingTime = time; }
    void IncreaseDurationBy(float time) { remainingTime += time; }

    /// Takes this frame's step now, unless it has been taken.
    void CountThisFrame();

private:
    static Steps Run(std::shared_ptr<Timer> timer);
    /// The holder of the active scene's timers, made when there is none.
    static Ref<Engine::SceneObject> Holder();

    float currentTime = 0;
    float remainingTime = 0;
    float duration = 0;
    int iteration = 0;
    int nIterations = 1;
    int countedFrame = -1;
    bool useRealTime = false;
    bool isPaused = false;
    bool isCanceled = false;
    bool isStopped = false;
    bool isFinished = false;
    bool hasEnded = false;
    Action<> callback;
};

}
