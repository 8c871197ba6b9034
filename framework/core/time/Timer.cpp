/*
 * Runs countdowns as coroutines on a shared holder object. `Run` calls `CountThisFrame` once a
 * frame until `hasEnded`, and its own `shared_ptr` keeps the timer alive when the caller drops the
 * returned one.
 */
#include "framework/core/time/Timer.h"

#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/math/Scalar.h"
#include "engine/scene/SceneObject.h"

namespace Corvane::Framework {

std::shared_ptr<Timer> Timer::StartTimer(float duration, bool useRealTime, Action<> callback) {
    return StartLoopedTimer(duration, 1, std::move(callback), useRealTime);
}

std::shared_ptr<Timer> Timer::StartLoopedTimer(float loopDuration, int nIterations, Action<> callback,
                                               bool useRealTime) {
    auto timer = std::make_shared<Timer>();
    timer->duration = timer->remainingTime = loopDuration;
    timer->nIterations = nIterations;
    timer->useRealTime = useRealTime;
    timer->callback = std::move(callback);
    Scheduler::Start(Run(timer), Holder().Get());
    return timer;
}

// The type of the second argument picks the overload: 3 means three loops, 3.0f three seconds.
std::shared_ptr<Timer> Timer::StartLoopedTimer(float loopDuration, float totalDuration, Action<> callback,
                                               bool useRealTime) {
    // 1 s in loops of 0.3 s rounds to 3. A loop of 0 gives no iterations, so the first count ends
    // the timer and calls back.
    const int nIterations = loopDuration > 0 ? RoundToInt(totalDuration / loopDuration) : 0;
    return StartLoopedTimer(loopDuration, nIterations, std::move(callback), useRealTime);
}

Ref<Engine::SceneObject> Timer::Holder() {
    static Ref<Engine::SceneObject> holder;
    if (!holder) holder = Engine::SceneObject::Create("TimerHolder");
    return holder;
}

void Timer::Reset() {
    iteration = 0;
    remainingTime = duration;
}

Steps Timer::Run(std::shared_ptr<Timer> timer) {
    for (timer->CountThisFrame(); !timer->hasEnded; timer->CountThisFrame()) co_yield NextFrame;
}

void Timer::CountThisFrame() {
    // A second count in the same frame would take the elapsed time off twice.
    if (hasEnded || std::exchange(countedFrame, Time::FrameCount()) == Time::FrameCount()) return;
    while (iteration < nIterations) {
        if (remainingTime > 0) {
            const float elapsed = useRealTime ? Time::UnscaledDelta() : Time::Delta();
            // Time past 0 is dropped: 0.5 s at 0.2 s a frame goes 0.3, 0.1, 0, and the next count
            // starts another loop or ends the timer.
            if (!isPaused) remainingTime = std::max(0.0f, remainingTime - elapsed);
            currentTime = duration - remainingTime;
            hasEnded = isCanceled || isStopped;
            return;
        }
        if (++iteration < nIterations) remainingTime = duration;
    }
    hasEnded = true;
    // Called once after the last loop, not after each one.
    if (!isCanceled) callback();
    isFinished = true;
}

}
