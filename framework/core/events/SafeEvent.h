#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Error.h"
#include "framework/core/events/SafeEventBase.h"

#include <optional>
#include <tuple>

namespace Corvane::Framework {

/// How components announce things. Only the owner dispatches; listeners run in the order they subscribed.
///
///     SafeEvent<int> OnPouredEvent;
///     Subscription poured = tin->OnPouredEvent += {this, &Scale::OnPoured};   // until `poured` goes
///     tin->OnPouredEvent.Subscribe({this, &Scale::OnPoured});                // until the scale goes
///
/// A listener may subscribe, unsubscribe, dispatch again or destroy the event. The listener right after it is chosen
/// before the call, and runs even if it is unsubscribed meanwhile. Listeners whose object is gone are skipped.
template <class... Args> class SafeEvent : public SafeEventBase {
    static constexpr size_t Arity = sizeof...(Args);

public:
    using Callback = Action<Args...>;

    /// A callback subscribed twice is called twice. It stays until its target goes.
    virtual void Subscribe(Callback callback) { Add(Describe(std::move(callback))); }
    bool ContainsCallback(const Callback& callback) const { return Contains(EqualTo(callback)); }
    /// Runs at the next dispatch only, after the other listeners.
    void SubscribeOnce(Callback callback)
        requires(Arity == 0)
    {
        AddOnce(Describe(std::move(callback)));
    }

    /// Subscribes until the handle goes.
    Subscription operator+=(Callback callback) { return Attach(std::move(callback)); }

    /// What a listener throws leaves the dispatch, and the later listeners do not run.
    void Dispatch(Args... args) { Raise(false, args...); }
    /// Logs what a listener throws and goes on.
    void DispatchSafe(Args... args) { Raise(true, args...); }

    // Derived events are made on the first request and live as long as this one.

    auto& Simplified() { return SimplifiedRemoveParam1(); }
    auto& SimplifiedRemoveParam1() { return Without<0>(DerivedKind::WithoutFirst, std::nullopt); }
    auto& SimplifiedRemoveParam2() { return Without<1>(DerivedKind::WithoutSecond, std::nullopt); }
    auto& SimplifiedRemoveParam3() { return Without<2>(DerivedKind::WithoutThird, std::nullopt); }

    /// Fires, with the other arguments, when the first one equals `firstParam`.
    template <class Key> auto& Filtered(const Key& firstParam) {
        using First = std::decay_t<std::tuple_element_t<0, std::tuple<Args...>>>;
        return Without<0>(DerivedKind::Filtered, Present(First(firstParam)));
    }

    /// Fires with `value` appended. It is fed by an ordinary listener of this event.
    template <class T> SafeEvent<Args..., T>& WithConstant(T value) {
        using Event = SafeEvent<Args..., T>;
        if (Event* known = Find<Event>(DerivedKind::Constant, Present(value))) return *known;
        const auto event = std::make_shared<Event>();
        AddDerived({DerivedKind::Constant, event, std::make_shared<T>(value)});
        Subscribe({Unowned, [event, value](Args... args) { event->Dispatch(args..., value); }});
        return *event;
    }

protected:
    virtual Subscription Attach(Callback callback) {
        CallbackData listener = Describe(std::move(callback));
        std::weak_ptr<const void> added = listener.callback;
        Add(std::move(listener));
        return Ending(std::move(added));
    }

    /// Three arguments list the event without the first before the one without the second, though a dispatch reaches
    /// them the other way round.
    int ListingRank(DerivedKind kind) const override {
        if constexpr (Arity == 3) {
            if (kind == DerivedKind::WithoutFirst) return static_cast<int>(DerivedKind::WithoutSecond);
            if (kind == DerivedKind::WithoutSecond) return static_cast<int>(DerivedKind::WithoutFirst);
        }
        return static_cast<int>(kind);
    }

    virtual void Raise(bool guarded, Args&... args) {
        Run([&](const void* callback) { Invoke(*static_cast<const Callback*>(callback), args...); }, guarded);
    }

    static void Invoke(const Callback& callback, Args&... args) {
        if (!callback.WasSet()) throw EmptyRefError("An event has an empty listener");
        callback(args...);
    }

private:
    static CallbackData Describe(Callback callback) {
        const Object* target = callback.Target();
        return {target ? WeakToken(*target) : WeakToken(), std::make_shared<Callback>(std::move(callback))};
    }

    template <class T> static auto EqualTo(const T& value) {
        return [&value](const void* other) { return *static_cast<const T*>(other) == value; };
    }

    template <class T> static T Present(T key) {
        if constexpr (std::is_convertible_v<std::nullptr_t, T> && std::is_constructible_v<bool, T>) {
            if (!key) throw ArgumentError("The key of a derived event must be present");
        }
        return key;
    }

    template <class Event, class Key> Event* Find(DerivedKind kind, const Key& key) const {
        const auto match = [&](const void* other) {
            if constexpr (std::is_same_v<Key, std::nullopt_t>)
                return true;
            else
                return EqualTo(key)(other);
        };
        return static_cast<Event*>(FindDerived(kind, typeid(Event), match));
    }

    /// The derived event that lacks one argument; with a `key`, it fires only when that argument equals it.
    template <size_t Dropped, class Key> auto& Without(DerivedKind kind, Key key) {
        static_assert(Dropped < Arity, "The event has no such argument");
        return Without<Dropped>(kind, key, std::make_index_sequence<Arity - 1>());
    }

    template <size_t Dropped, class Key, size_t... Kept>
    auto& Without(DerivedKind kind, Key key, std::index_sequence<Kept...>) {
        using Event = SafeEvent<std::tuple_element_t<Kept + (Kept >= Dropped), std::tuple<Args...>>...>;
        if (Event* known = Find<Event>(kind, key)) return *known;
        const auto event = std::make_shared<Event>();
        const auto forward = [=](Args... args) {
            [[maybe_unused]] const auto all = std::tie(args...);
            if constexpr (!std::is_same_v<Key, std::nullopt_t>) {
                if (!(Present(std::get<Dropped>(all)) == key)) return;
            }
            event->Dispatch(std::get<Kept + (Kept >= Dropped)>(all)...);
        };
        AddDerived({kind, event, std::make_shared<Key>(key), std::make_shared<Callback>(Unowned, forward)});
        return *event;
    }
};

/// Fires once; whoever subscribes afterwards is called at once with the same values, and is not kept.
template <class... Args> class SingleDispatchSafeEvent : public SafeEvent<Args...> {
public:
    void Subscribe(Action<Args...> callback) override {
        if (!dispatched) return SafeEvent<Args...>::Subscribe(std::move(callback));
        std::apply([&](auto&... values) { SafeEvent<Args...>::Invoke(callback, values...); }, *dispatched);
    }

    bool HasBeenDispatched() const { return dispatched.has_value(); }

protected:
    Subscription Attach(Action<Args...> callback) override {
        if (!dispatched) return SafeEvent<Args...>::Attach(std::move(callback));
        std::apply([&](auto&... values) { SafeEvent<Args...>::Invoke(callback, values...); }, *dispatched);
        return {};
    }

private:
    void Raise(bool guarded, Args&... args) override {
        if (dispatched) throw InvalidOperationError("Dispatch has already been called");
        dispatched.emplace(args...);
        SafeEvent<Args...>::Raise(guarded, args...);
    }

    std::optional<std::tuple<std::decay_t<Args>...>> dispatched;
};

}
