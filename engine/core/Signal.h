#pragma once

#include "engine/core/Delegate.h"

#include <algorithm>
#include <vector>

namespace Corvane::Engine {

/// A plain list of callbacks, called in the order they were added. A call reaches those that were on the list when it
/// began, and any of them may change the list or destroy it. What a callback throws leaves the call.
template <class... Args> class Signal {
public:
    Signal& operator+=(Action<Args...> callback) {
        if (!callback) return *this;
        std::erase_if(Editable(), [](const auto& other) { return !other; });
        callbacks->push_back(std::move(callback));
        return *this;
    }

    /// Removes the last equal callback, if there is one.
    Signal& operator-=(const Action<Args...>& callback) {
        if (Empty()) return *this;
        List& list = Editable();
        const auto found = std::find(list.rbegin(), list.rend(), callback);
        if (found != list.rend()) list.erase(std::next(found).base());
        return *this;
    }

    void operator()(Args... args) const {
        if (const auto kept = callbacks) {
            for (const auto& callback : *kept) callback(args...);
        }
    }

    bool Empty() const { return !callbacks || callbacks->empty(); }
    void Clear() { callbacks.reset(); }

private:
    using List = std::vector<Action<Args...>>;

    /// A list that is being called is copied before it is changed.
    List& Editable() {
        if (callbacks.use_count() != 1) callbacks = std::make_shared<List>(callbacks ? *callbacks : List());
        return *callbacks;
    }

    std::shared_ptr<List> callbacks;
};

}
