/*
 * Keeps the running coroutines in one list, in starting order, and steps those whose wait is over.
 * `Start` runs a coroutine up to its first wait, and each `Resume` then goes through the list for
 * one moment of the frame. Stopping only expires the coroutine's lifeline; its frame stays until a
 * later sweep, so a coroutine can stop itself while it runs.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Corvane::Engine {
namespace {

AppStatic<std::vector<std::unique_ptr<Coroutine>>> coroutines;

bool IsStopped(const Coroutine& coroutine) {
    return !coroutine.GetLifeline().object;
}

void LogFailure(const std::exception& error, const WeakToken& host) {
    Log::Exception(error, host.Get() ? "a coroutine of " + host.Get()->Describe() : "a coroutine");
}

}

Ref<Coroutine> Scheduler::Start(Steps steps, const Object* host) {
    // Each coroutine has its own allocation, so this reference holds even if the first step starts
    // others and the list grows.
    Coroutine& coroutine = *coroutines->emplace_back(std::make_unique<Coroutine>());
    coroutine.steps = std::move(steps);
    if (host) coroutine.host = WeakToken(*host);
    Step(coroutine);
    return &coroutine;
}

void Scheduler::Step(Coroutine& coroutine) {
    try {
        while (coroutine.steps.MoveNext() && !IsStopped(coroutine)) {
            const Yield& yield = coroutine.waitingFor = coroutine.steps.Current();
            // A custom wait that is already over, or whose owner is gone, leads straight to the
            // next step.
            if (yield.wait && (coroutine.steps.Interrupted() || !yield.wait->KeepWaiting())) continue;
            coroutine.wakeTime = Time::PreciseNow() + yield.seconds;
            coroutine.suspendedInFrame = Time::FrameCount();
            return;
        }
    } catch (const std::exception& error) {
        LogFailure(error, coroutine.host);
    }
    coroutine.Stop();
}

bool Scheduler::IsDue(Coroutine& coroutine, Yield::Kind moment) {
    using enum Yield::Kind;
    const Yield& yield = coroutine.waitingFor;
    if (yield.kind == FixedStep || yield.kind == EndOfFrame) return yield.kind == moment;
    // Even a wait of zero seconds lasts until the next frame.
    if (moment != NextFrame || coroutine.suspendedInFrame == Time::FrameCount()) return false;
    // The margin keeps a wait of exactly n frames from taking n + 1 through rounding.
    if (yield.kind == Seconds) return Time::PreciseNow() + 1e-6 >= coroutine.wakeTime;
    try {
        return !yield.wait || coroutine.steps.Interrupted() || !yield.wait->KeepWaiting();
    } catch (const std::exception& error) {
        LogFailure(error, coroutine.host);
        coroutine.Stop();
        return false;
    }
}

void Scheduler::Resume(Yield::Kind moment) {
    auto& all = *coroutines;
    // Coroutines started during the loop have just had their first step, so the count leaves them
    // out.
    for (size_t i = 0, count = all.size(); i < count; ++i) {
        Coroutine& coroutine = *all[i];
        if (coroutine.host.Expired() || coroutine.steps.Abandoned()) coroutine.Stop();
        // Asking a custom wait runs its code, which may stop this coroutine, hence the second
        // check.
        if (!IsStopped(coroutine) && IsDue(coroutine, moment) && !IsStopped(coroutine)) Step(coroutine);
    }
    // Frames are freed only here, when none is running. Their destructors may start or stop others.
    for (size_t i = 0; i < all.size(); ++i) {
        if (IsStopped(*all[i])) all[i]->steps = {};
    }
    std::erase_if(all, [](const auto& coroutine) { return !coroutine->steps; });
}

// The list is swapped out before its frames are destroyed, so coroutines started by their
// destructors land in the new list and go in the next round.
void Scheduler::Clear() {
    while (!coroutines->empty()) std::exchange(*coroutines, {});
}

}
