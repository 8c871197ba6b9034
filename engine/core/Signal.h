#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Subscription.h"

#include <algorithm>
#include <vector>

namespace Corvane::Engine {

/// A plain list of callbacks, called in the order they were added. A call reaches those that were on the list when it
/// began, and any of them may change the list or destroy it. What a callback throws leaves the call.
template <class... Args> class Signal {
public:
    Signal() = default;
    /// A copy has the same callbacks, but the handles of the original's do not reach it.
    Signal(const Signal& other) : Signal() { CopyFrom(other); }
    Signal& operator=(const Signal& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    /// The handles follow the callbacks.
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&&) noexcept = default;

    /// The callback stays until the handle goes.
    Subscription operator+=(Action<Args...> callback) {
        if (!callback) return {};
        const auto entry = std::make_shared<const Action<Args...>>(std::move(callback));
        Add(entry);
        return Subscription(
            [anchor = std::weak_ptr<Anchor>(anchor), weak = std::weak_ptr<const Action<Args...>>(entry)] {
                const auto kept = anchor.lock();
                const auto removed = weak.lock();
                if (!kept || !removed || !kept->callbacks) return;
                List& list = Editable(*kept);
                std::erase(list, removed);
            });
    }
    /// Stays until the signal is cleared; once its target is gone it does nothing.
    void Subscribe(Action<Args...> callback) {
        if (callback) Add(std::make_shared<const Action<Args...>>(std::move(callback)));
    }

    void operator()(Args... args) const {
        if (!anchor) return;
        if (const auto kept = anchor->callbacks) {
            for (const auto& callback : *kept) (*callback)(args...);
        }
    }

    bool Empty() const { return !anchor || !anchor->callbacks || anchor->callbacks->empty(); }
    void Clear() {
        if (anchor) anchor->callbacks.reset();
    }

private:
    using List = std::vector<std::shared_ptr<const Action<Args...>>>;
    /// Where the handles find the list, wherever the signal has moved.
    struct Anchor {
        std::shared_ptr<List> callbacks;
    };

    void Add(std::shared_ptr<const Action<Args...>> entry) {
        if (!anchor) anchor = std::make_shared<Anchor>();
        std::erase_if(Editable(*anchor), [](const auto& other) { return !*other; });
        anchor->callbacks->push_back(std::move(entry));
    }

    void CopyFrom(const Signal& other) {
        if (other.Empty()) return;
        anchor = std::make_shared<Anchor>();
        anchor->callbacks = std::make_shared<List>(*other.anchor->callbacks);
    }

    /// A list that is being called is copied before it is changed.
    static List& Editable(Anchor& anchor) {
        if (anchor.callbacks.use_count() != 1)
            anchor.callbacks = std::make_shared<List>(anchor.callbacks ? *anchor.callbacks : List());
        return *anchor.callbacks;
    }

    std::shared_ptr<Anchor> anchor;
};

}
