#pragma once

#include "engine/core/Ref.h"

#include <algorithm>
#include <vector>

namespace Corvane::Project {

/// Amounts by key that are counted afresh in every frame, with how each changed since the frame before.
template <class Key, class Amount> class FrameTally {
public:
    /// In the order the keys were first counted.
    using Entries = std::vector<std::pair<Ref<Key>, Amount>>;

    void BeginFrame() {
        previous.swap(current);
        current.clear();
    }
    void Add(const Ref<Key>& key, Amount amount) {
        const auto entry = std::ranges::find(current, key, &Entries::value_type::first);
        if (entry == current.end())
            current.emplace_back(key, amount);
        else
            entry->second += amount;
    }

    const Entries& Current() const { return current; }
    Amount Current(const Ref<Key>& key) const { return Find(current, key); }
    Amount Previous(const Ref<Key>& key) const { return Find(previous, key); }
    Amount Delta(const Ref<Key>& key) const { return Current(key) - Previous(key); }
    /// The first key whose amount went up; empty if none did.
    Ref<Key> FirstRaised() const {
        for (const auto& [key, amount] : current) {
            if (amount > Previous(key)) return key;
        }
        return nullptr;
    }

private:
    static Amount Find(const Entries& entries, const Ref<Key>& key) {
        const auto entry = std::ranges::find(entries, key, &Entries::value_type::first);
        return key && entry != entries.end() ? entry->second : Amount();
    }

    Entries previous, current;
};

}
