/*
 * Runs steps as a routine that can be paused, stopped, linked and awaited, and that raises events
 * when it ends. A `Routine` is a handle whose copies share one `State`. `Start` hands the steps to
 * the `Drive` coroutine, which advances them, deals with what they wait for and finally calls
 * `End`. Stopping and pausing only set flags, which `Drive` reads when it next runs, so the events
 * come from there and not from the call to `Stop`.
 */
#include "framework/core/routines/Routine.h"

#include "engine/core/Error.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"

namespace Corvane::Framework {
namespace {

// The coroutine keeps its own shared pointer, so the wait outlives the handle it came from.
Steps Await(std::shared_ptr<Wait> wait) {
    co_yield wait;
}

/// A disabled host halts its routines until it is enabled again.
bool IsHalted(const Ref<Object>& host) {
    const Ref<Component> component = host.As<Component>();
    // Without a host, or with one that isn't a component, the routine is never halted.
    return component && !component->Enabled();
}

}

class Routine::State : public IRoutineYield {
public:
    bool Running() const override { return !ended; }
    bool Stopped() const override { return stopped; }

    void Stop() override {
        stopped = true;
        // Taking the list also ends a cycle of links.
        for (const auto& link : std::exchange(linkedRoutines, {})) {
            if (const auto linked = link.lock(); linked && linked->Running()) linked->Stop();
        }
    }

    /// Until the routine starts; then its driver owns them.
    Steps enumerator;
    Ref<Object> host;
    bool ended = false;
    bool stopped = false;
    bool paused = false;
    // Weak, so that a link doesn't keep a routine alive and routines linked to each other can
    // still be freed.
    std::vector<std::weak_ptr<State>> linkedRoutines;
    RoutineEvent onStoppedEvent, onFinishedEvent, onEndedEvent;
    Signal<Routine> onRoutineEndedEvent;
};

Subscription RoutineEvent::operator+=(Action<> callback) {
    Subscription subscription = callbacks += callback;
    // Someone who subscribes after the event still gets the call, at once.
    if (raised) callback();
    return subscription;
}

void RoutineEvent::Subscribe(Action<> callback) {
    callbacks.Subscribe(callback);
    if (raised) callback();
}

void RoutineEvent::Raise() {
    // Set before the callbacks run, so that a subscription made inside one of them is also called
    // at once.
    raised = true;
    callbacks();
}

Routine::Routine(Steps enumerator, Ref<Object> host) : state(std::make_shared<State>()) {
    state->enumerator = std::move(enumerator);
    state->host = std::move(host);
}

void Routine::Start() const {
    // `Drive` gets a copy of the handle, which keeps the state alive even if the caller drops the
    // routine.
    if (state && state->enumerator) Scheduler::Start(Drive(*this, std::move(state->enumerator)), state->host.Get());
}

Routine Routine::Start(Steps enumerator, Ref<Object> host) {
    const Routine routine(std::move(enumerator), std::move(host));
    routine.Start();
    return routine;
}

void Routine::StopAndStart(Routine& field, Steps enumerator) {
    field.Stop();
    const Routine before = field;
    Routine started = Start(std::move(enumerator));
    // The first step may have put a routine of its own into the field, which must not be lost while it runs.
    if (field != before && field.Running() && (started.Ended() || started.Stopped())) return;
    field = std::move(started);
}

void Routine::StopAndStart(Routine& field, Steps enumerator, Ref<Object> host) {
    field.Stop();
    // Stored before it starts, unlike in the overload without a host, so the first step already
    // finds its own routine in the field.
    field = Routine(std::move(enumerator), std::move(host));
    field.Start();
}

void Routine::StopAndClear(Routine& field) {
    // The field is already empty when the old routine is told to stop.
    std::exchange(field, nullptr).Stop();
}

Steps Routine::Drive(Routine routine, Steps enumerator) {
    State& state = *routine.state;
    // A wait lives in the steps that yielded it, and may refer to their object: once that is gone, it is not touched.
    Wait* plainWait = nullptr;
    while (!state.stopped) {
        // Waits a frame without advancing the steps. The loop condition is still tested each time,
        // so a paused or halted routine can be stopped.
        if (state.paused || IsHalted(state.host) ||
            (plainWait && !enumerator.Interrupted() && plainWait->KeepWaiting())) {
            co_yield NextFrame;
            continue;
        }
        plainWait = nullptr;
        if (!enumerator.MoveNext()) {
            // Steps that were abandoned rather than completed count as stopped, which decides the
            // event that `End` raises.
            state.stopped |= enumerator.Abandoned();
            break;
        }
        const Yield yield = enumerator.Current();
        if (!yield.wait) {
            co_yield yield;
        } else if (enumerator.Interrupted()) {
            // The wait may be gone by now, so this comes before the casts that would read it.
            continue;
        } else if (const auto* link = dynamic_cast<LinkToStopRoutine*>(yield.wait)) {
            // Linking takes no time: the loop goes straight on to the next step.
            routine.Link(link->routine);
        } else if (auto* awaited = dynamic_cast<IRoutineYield*>(yield.wait)) {
            // Stopping passes upwards: a routine that awaits a stopped one stops as well.
            if (awaited->Stopped()) {
                state.stopped = true;
                break;
            }
            while (!enumerator.Interrupted() && awaited->Running() && !state.stopped) {
                state.stopped = awaited->Stopped();
                if (!state.stopped) co_yield NextFrame;
            }
            // It passes downwards too: if this routine was stopped during the wait, the awaited
            // one must not run on alone.
            if (state.stopped && !enumerator.Interrupted()) awaited->Stop();
        } else {
            plainWait = yield.wait;
        }
    }
    routine.End();
}

void Routine::Link(const Routine& other) const {
    // Clears links to routines that no longer exist, so the list doesn't grow with each new link.
    std::erase_if(state->linkedRoutines, [](const auto& link) { return link.expired(); });
    other.Checked();
    state->linkedRoutines.push_back(other.state);
}

void Routine::End() const {
    // Set first, so callbacks already see the routine as ended. Either the stopped or the finished
    // event follows, then the general ones.
    state->ended = true;
    (state->stopped ? state->onStoppedEvent : state->onFinishedEvent).Raise();
    state->onEndedEvent.Raise();
    state->onRoutineEndedEvent(*this);
}

Routine::State& Routine::Checked() const {
    // The events need a state to live in, so an empty handle throws here, while stopping, pausing
    // and the queries accept one.
    if (!state) throw EmptyRefError("Used an empty routine");
    return *state;
}

void Routine::Stop() const {
    if (state) state->Stop();
}

void Routine::Pause() const {
    if (state) state->paused = true;
}

void Routine::Resume() const {
    if (state) state->paused = false;
}

bool Routine::Running() const {
    // Also true before the start, and after `Stop` until `Drive` has ended the routine.
    return state && !state->ended;
}

bool Routine::Ended() const {
    return state && state->ended;
}

bool Routine::Stopped() const {
    return state && state->stopped;
}

bool Routine::Paused() const {
    return state && state->paused;
}

RoutineEvent& Routine::OnStoppedEvent() const {
    return Checked().onStoppedEvent;
}

RoutineEvent& Routine::OnFinishedEvent() const {
    return Checked().onFinishedEvent;
}

RoutineEvent& Routine::OnEndedEvent() const {
    return Checked().onEndedEvent;
}

Signal<Routine>& Routine::OnRoutineEndedEvent() const {
    return Checked().onRoutineEndedEvent;
}

Steps Routine::AsSteps() const {
    return Await(state);
}

bool WaitForRoutines::Running() const {
    // With no routines this is false, so the wait is over at once.
    return std::ranges::any_of(routines, &Routine::Running);
}

// The time counts from construction, not from when the wait is first yielded.
WaitForRealSeconds::WaitForRealSeconds(float seconds) : endTime(Time::RealSinceStartup() + seconds) {}

bool WaitForRealSeconds::Running() const {
    return Time::RealSinceStartup() <= endTime;
}

}
