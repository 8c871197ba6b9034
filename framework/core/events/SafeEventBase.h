#pragma once

#include "engine/core/FunctionRef.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

#include <memory>
#include <vector>

namespace Corvane::Framework {

/// What safe events of every arity share. The bookkeeping is here, untyped, so that each `SafeEvent` is little code.
class SafeEventBase {
public:
    struct CallbackData {
        /// The listener's object, if it has one.
        WeakToken target;
        /// The `Action` of the event's arity.
        std::shared_ptr<const void> callback;

        bool IsTargetDestroyedOrDespawned() const { return target.Expired(); }
    };

    SafeEventBase();
    /// The listeners move along; the source is left empty.
    SafeEventBase(SafeEventBase&& other);
    SafeEventBase& operator=(SafeEventBase&& other) noexcept;
    virtual ~SafeEventBase();

    /// A snapshot for diagnostics, the listeners of derived events included.
    std::vector<CallbackData> Listeners() const;
    bool HasListeners() const;
    bool HasDestroyedOrDespawnedListeners() const;
    /// Removes every listener, also those of derived events.
    void Clear();

    /// The dispatches that ran to their end.
    int DispatchCount() const;
    /// When the last of them ended, in UTC ticks.
    int64_t LastDispatch() const;
    static int TotalEventsCreated();

protected:
    using Call = FunctionRef<void(const void* callback)>;
    using Match = FunctionRef<bool(const void* callback)>;

    /// In the order in which a dispatch reaches them.
    enum class DerivedKind { Constant, Filtered, WithoutThird, WithoutSecond, WithoutFirst };
    struct Derived {
        DerivedKind kind;
        std::shared_ptr<SafeEventBase> event;
        /// The filter's or the constant's value.
        std::shared_ptr<const void> key;
        /// An `Action` of the parent's arity that dispatches `event`; absent when a listener does that.
        std::shared_ptr<const void> forward;
    };

    /// Where a derived event of `kind` comes in `Listeners`; by default in the order a dispatch reaches it.
    virtual int ListingRank(DerivedKind kind) const { return static_cast<int>(kind); }

    void Add(CallbackData listener);
    void AddOnce(CallbackData listener);
    /// A handle that removes the listener whose callback is `callback`, wherever the listeners have moved.
    Subscription Ending(std::weak_ptr<const void> callback) const;
    bool Contains(Match match) const;
    void Run(Call call, bool guarded);

    /// `match` sees the key of each derived event of that kind and class.
    SafeEventBase* FindDerived(DerivedKind kind, const std::type_info& eventType, Match match) const;
    void AddDerived(Derived derived);

private:
    struct State;

    /// Shared, so that a dispatch can finish after a listener destroyed the event.
    std::shared_ptr<State> state;
};

}
