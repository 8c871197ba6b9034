/*
 * Writes the ready-made waits and loops as coroutines and starts them through thin launchers. A
 * launcher moves its callbacks into the coroutine, which takes them by value and so still owns
 * them after the launcher has returned. The forms without a host pass a null one to the form with
 * a host. Because `Start` runs the first step before it returns, a callback can run before the
 * caller has its handle.
 */
#include "framework/core/routines/Routine.h"

#include "engine/core/Time.h"
#include "framework/core/time/Timer.h"

namespace Corvane::Framework {
namespace {

Yield YieldFor(UpdateType type) {
    // `Normal`, which is also what a defaulted `{}` gives, falls through to `NextFrame`.
    return type == UpdateType::Fixed ? NextFixedStep : type == UpdateType::EndOfFrame ? EndOfFrame : NextFrame;
}

}

Steps Routine::WaitForNumberOfFramesRoutine(int nFrames, Action<> callback) {
    // With `nFrames` 2 it yields twice and calls back on the second resume. With 0 or less the
    // loop is skipped and the callback runs in the first step.
    for (int frame = 0; frame < nFrames; ++frame) co_yield NextFrame;
    callback();
}

Steps Routine::WaitForSecondsRoutine(float seconds, bool useRealTime, Action<> callback) {
    if (useRealTime) {
        co_yield WaitForRealSeconds(seconds);
    } else {
        // Qualified because the plain name would find `Routine::WaitForSeconds` here, which starts
        // a separate routine.
        co_yield Engine::WaitForSeconds(seconds);
    }
    callback();
}

Steps Routine::UpdateRoutine(float seconds, bool useRealTime, UpdateType type, Action<const Timer&> update,
                             Action<> finish) {
    const auto timer = Timer::StartTimer(seconds, useRealTime);
    while (!timer->IsFinished()) {
        update(*timer);
        co_yield YieldFor(type);
        // The timer was started after this routine, so it would be resumed after it and always read a frame late.
        if (!Time::InFixedStep()) timer->CountThisFrame();
    }
    // The loop ends without an update for the finished timer, so this call shows `update` the end
    // state. A timer that is finished from the start gets just this one call.
    update(*timer);
    finish();
}

Steps Routine::UpdateRoutine(int nFrames, UpdateType type, Action<int> update, Action<> finish) {
    for (int frame = 0; frame < nFrames; ++frame) {
        update(frame);
        // There is no yield after the last update: `nFrames` 3 gives updates 0, 1 and 2 with two
        // yields, and `finish` follows directly. With 0 or less only `finish` runs.
        if (frame < nFrames - 1) co_yield YieldFor(type);
    }
    finish();
}

Steps Routine::UpdateRoutine(UpdateType type, Action<> update) {
    // The loop has no exit of its own, so the end has to come from outside, by a stop or the loss
    // of the host.
    while (true) {
        update();
        co_yield YieldFor(type);
    }
}

Routine Routine::WaitForNumberOfFrames(Ref<Object> host, int nFrames, Action<> callback) {
    return Start(WaitForNumberOfFramesRoutine(nFrames, std::move(callback)), std::move(host));
}

Routine Routine::WaitForNumberOfFrames(int nFrames, Action<> callback) {
    return WaitForNumberOfFrames(nullptr, nFrames, std::move(callback));
}

Routine Routine::WaitForSeconds(Ref<Object> host, float seconds, Action<> callback, bool useRealTime) {
    return Start(WaitForSecondsRoutine(seconds, useRealTime, std::move(callback)), std::move(host));
}

Routine Routine::WaitForSeconds(float seconds, Action<> callback, bool useRealTime) {
    return WaitForSeconds(nullptr, seconds, std::move(callback), useRealTime);
}

Routine Routine::UpdateSeconds(Ref<Object> host, float seconds, Action<const Timer&> update, Action<> finish,
                               bool useRealTime, UpdateType type) {
    return Start(UpdateRoutine(seconds, useRealTime, type, std::move(update), std::move(finish)), std::move(host));
}

Routine Routine::UpdateSeconds(float seconds, Action<const Timer&> update, Action<> finish, bool useRealTime,
                               UpdateType type) {
    return UpdateSeconds(nullptr, seconds, std::move(update), std::move(finish), useRealTime, type);
}

Routine Routine::UpdateFrames(Ref<Object> host, int nFrames, Action<int> update, Action<> finish, UpdateType type) {
    return Start(UpdateRoutine(nFrames, type, std::move(update), std::move(finish)), std::move(host));
}

Routine Routine::UpdateFrames(int nFrames, Action<int> update, Action<> finish, UpdateType type) {
    return UpdateFrames(nullptr, nFrames, std::move(update), std::move(finish), type);
}

Routine Routine::Update(Ref<Object> host, Action<> update, UpdateType type) {
    return Start(UpdateRoutine(type, std::move(update)), std::move(host));
}

Routine Routine::Update(Action<> update, UpdateType type) {
    return Update(nullptr, std::move(update), type);
}

}
