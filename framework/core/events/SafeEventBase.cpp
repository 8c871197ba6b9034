/*
 * Stores the listeners of an event and runs them, with callbacks held as untyped pointers that
 * only the caller's `Call` or `Match` can interpret. A dispatch runs the ordinary listeners, then
 * the one-time ones, then the forwards to derived events, and finally updates the count and time.
 * Since listeners may change or destroy the event while it runs, all data sits in a shared
 * `State`, and removed nodes are only marked until no walk is running.
 */
#include "framework/core/events/SafeEventBase.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <list>

namespace Corvane::Framework {
namespace {

std::atomic<int> totalEventsCreated;

}

// Everything that must outlive the event object during a dispatch. Subscription handles refer to
// it weakly.
struct SafeEventBase::State {
    struct Node {
        CallbackData listener;
        /// A removed node keeps its place while a dispatch is running.
        bool removed = false;
    };
    static constexpr size_t None = SIZE_MAX;

    std::vector<Node> nodes;
    // New one-time listeners go to the active list, while a dispatch works through the other.
    std::array<std::vector<CallbackData>, 2> onceListeners;
    size_t activeOnceList = 0;
    /// Sorted by kind. A list, since a listener may add to it while it is being dispatched.
    std::list<Derived> derived;
    // Dispatches can nest, so this is a count; nodes may be erased only at 0, because walks hold
    // indices into `nodes`.
    int runningWalks = 0;
    uint32_t dispatchCount = 0;
    int64_t lastDispatch = 0;

    // The first live node at or after `from`. With A, a removed B and C, 1 gives 2 and 3 gives
    // `None`.
    size_t NextSubscribed(size_t from) const {
        while (from < nodes.size() && nodes[from].removed) ++from;
        return from < nodes.size() ? from : None;
    }

    void RemoveNode(const void* callback) {
        const auto found =
            std::ranges::find_if(nodes, [&](const Node& node) { return node.listener.callback.get() == callback; });
        if (found == nodes.end() || found->removed) return;
        found->removed = true;
        Compact();
    }

    void Compact() {
        if (runningWalks == 0) std::erase_if(nodes, [](const Node& node) { return node.removed; });
    }

    // A listener added during the walk is reached if it is there when the successor is chosen:
    // with A and B, one added by A runs in this walk, but one added by B waits for the next
    // dispatch.
    void Walk(Call call, bool guarded) {
        struct Running {
            State& state;
            // Runs on an exception too, so the count never stays raised. The count drops first, or
            // `Compact` would do nothing.
            ~Running() {
                --state.runningWalks;
                state.Compact();
            }
        } running{*this};
        ++runningWalks;
        for (size_t current = NextSubscribed(0); current != None;) {
            const size_t successor = NextSubscribed(current + 1);
            try {
                // Indexed afresh, since a listener may have made the vector grow. The callback
                // itself lies behind a pointer and does not move.
                call(nodes[current].listener.callback.get());
            } catch (const std::exception& error) {
                if (!guarded) throw;
                Log::Error("Exception while dispatching event:");
                Log::Exception(error);
            }
            current = successor;
        }
    }

    void RunOnceListeners(Call call) {
        // The lists swap roles before the first call, so a one-time listener that subscribes again
        // lands in the other list and waits for the next dispatch.
        auto& taken = onceListeners[std::exchange(activeOnceList, 1 - activeOnceList)];
        // The size is read again each time, as a callback may clear or extend the list.
        for (size_t i = 0; i < taken.size(); ++i) {
            // Keeps the callback alive if its entry goes during the call.
            const auto kept = taken[i].callback;
            call(kept.get());
        }
        taken.clear();
    }
};

SafeEventBase::SafeEventBase() : state(std::make_shared<State>()) {
    ++totalEventsCreated;
}

// The other event receives the fresh state and stays usable. Handles follow the state, so existing
// subscriptions now belong to this event. The move counts as an event created.
SafeEventBase::SafeEventBase(SafeEventBase&& other) : SafeEventBase() {
    state.swap(other.state);
}

SafeEventBase& SafeEventBase::operator=(SafeEventBase&& other) noexcept {
    state.swap(other.state);
    // After the swap the other event holds this one's former listeners, which are dropped here. On
    // self-assignment that would empty the event itself.
    if (this != &other) other.Clear();
    return *this;
}

SafeEventBase::~SafeEventBase() = default;

std::vector<SafeEventBase::CallbackData> SafeEventBase::Listeners() const {
    std::vector<CallbackData> all;
    const auto append = [&all](const auto& more) { all.insert(all.end(), more.begin(), more.end()); };
    for (const State::Node& node : state->nodes) {
        if (!node.removed) all.push_back(node.listener);
    }
    for (const auto& once : state->onceListeners) append(once);
    std::vector<const Derived*> derived;
    for (const Derived& each : state->derived) derived.push_back(&each);
    // Sorts pointers, so the order in which a dispatch reaches the derived events is untouched.
    std::ranges::stable_sort(derived, {}, [this](const Derived* each) { return ListingRank(each->kind); });
    for (const Derived* each : derived) append(each->event->Listeners());
    return all;
}

bool SafeEventBase::HasListeners() const {
    return state->NextSubscribed(0) != State::None || !state->onceListeners[0].empty() ||
           !state->onceListeners[1].empty() ||
           std::ranges::any_of(state->derived, [](const Derived& derived) { return derived.event->HasListeners(); });
}

bool SafeEventBase::HasDestroyedOrDespawnedListeners() const {
    return std::ranges::any_of(Listeners(), &CallbackData::IsTargetDestroyedOrDespawned);
}

void SafeEventBase::Clear() {
    // Marked rather than erased, because a listener may call this in the middle of a walk.
    for (State::Node& node : state->nodes) node.removed = true;
    state->Compact();
    for (auto& once : state->onceListeners) once.clear();
    // Derived events are emptied but kept, as callers may hold references to them.
    for (const Derived& derived : state->derived) derived.event->Clear();
}

int SafeEventBase::DispatchCount() const {
    return static_cast<int>(state->dispatchCount);
}

int64_t SafeEventBase::LastDispatch() const {
    return state->lastDispatch;
}

int SafeEventBase::TotalEventsCreated() {
    return totalEventsCreated;
}

void SafeEventBase::Add(CallbackData listener) {
    // Listeners that died without unsubscribing would otherwise pile up in a long-lived event.
    for (State::Node& node : state->nodes) node.removed |= node.listener.target.Expired();
    // During a walk this does nothing, and the marked nodes wait for its end.
    state->Compact();
    state->nodes.push_back({std::move(listener)});
}

void SafeEventBase::AddOnce(CallbackData listener) {
    state->onceListeners[state->activeOnceList].push_back(std::move(listener));
}

Subscription SafeEventBase::Ending(std::weak_ptr<const void> callback) const {
    // Both references are weak: the handle keeps neither the event nor the callback alive, and
    // does nothing once either is gone. Locking the callback also means that its address cannot be
    // reused before the comparison. A callback subscribed twice has two addresses, so just one of
    // them is removed.
    return Subscription([state = std::weak_ptr<State>(state), callback = std::move(callback)] {
        const auto kept = state.lock();
        const auto removed = callback.lock();
        if (kept && removed) kept->RemoveNode(removed.get());
    });
}

bool SafeEventBase::Contains(Match match) const {
    const auto matches = [&](const CallbackData& data) { return match(data.callback.get()); };
    return std::ranges::any_of(state->nodes,
                               [&](const auto& node) { return !node.removed && matches(node.listener); }) ||
           std::ranges::any_of(state->onceListeners[state->activeOnceList], matches);
}

void SafeEventBase::Run(Call call, bool guarded) {
    // A listener may destroy the event, so from here on only this copy is used and not `this`.
    const std::shared_ptr<State> kept = state;
    kept->Walk(call, guarded);
    kept->RunOnceListeners(call);
    for (const Derived& derived : kept->derived) {
        // A derived event without a forward is fed by an ordinary listener and has been reached
        // already.
        if (derived.forward) call(derived.forward.get());
    }
    // Not reached when an exception leaves the dispatch, so such a dispatch is not counted.
    ++kept->dispatchCount;
    kept->lastDispatch = Time::UtcTicks();
}

SafeEventBase* SafeEventBase::FindDerived(DerivedKind kind, const std::type_info& eventType, Match match) const {
    for (const Derived& derived : state->derived) {
        SafeEventBase& event = *derived.event;
        // The class is checked before `match`, which reads the key as the type belonging to that
        // class. `typeid` on a reference gives the actual class of the event.
        if (derived.kind == kind && typeid(event) == eventType && match(derived.key.get())) return &event;
    }
    return nullptr;
}

void SafeEventBase::AddDerived(Derived derived) {
    // Inserts behind those of the same kind, which thus stay in the order they were made.
    const auto position = std::ranges::upper_bound(state->derived, derived.kind, {}, &Derived::kind);
    state->derived.insert(position, std::move(derived));
}

}
