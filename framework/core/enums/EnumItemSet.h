/*
 * A list of items that behaves as a set: adding searches first and ignores an item whose GUID is
 * there already. The set operations accept other collections of handles and compare by GUID as
 * well, through the same search. An empty handle can be held like an item, but is dropped before
 * storing.
 */
#pragma once

#include "framework/core/enums/Enum.h"

#include <fmt/ranges.h>

namespace Corvane::Framework {

/// Marks the `EnumItemSet` classes with the class of their items.
struct EnumItemSetAttribute {
    // A function, so the type information is fetched when it is called and not when the mark is
    // made.
    const TypeInfo& (*itemType)();
};

/// Items in the order they were added, each GUID once. Content writes it as a list of names. Sets are small, so a
/// lookup is a search of the list.
template <class T> class EnumItemSet {
public:
    static void Reflect(TypeBuilder<EnumItemSet>& type) {
        type.Mark(EnumItemSetAttribute{&TypeOf<T>}).Field("items", &EnumItemSet::items).Shorthand();
    }

    EnumItemSet() = default;
    EnumItemSet(std::initializer_list<Ref<T>> initial) { AddAll(initial); }

    void Add(const Ref<T>& item) {
        if (!Contains(item)) items.push_back(item);
    }
    template <class Items> void AddAll(const Items& others) {
        for (const auto& item : others) Add(item);
    }
    bool Remove(const Ref<T>& item) {
        const auto found = Find(items, item);
        if (found == items.end()) return false;
        items.erase(found);
        return true;
    }
    // Taken by value, so that a set can be given its own list: removing while walking that same
    // list would invalidate the iterators.
    template <class Items> void RemoveAll(Items others) {
        for (const auto& item : others) Remove(item);
    }
    void Clear() { items.clear(); }

    bool Contains(const Ref<T>& item) const { return Find(items, item) != items.end(); }

    // All three are false for an empty set.
    template <class Items> bool Overlaps(const Items& other) const {
        return std::ranges::any_of(other, [&](const auto& item) { return Contains(item); });
    }
    template <class Items> bool IsSupersetOf(const Items& other) const {
        // A set {Lemon} is a superset of an empty collection but does not overlap it.
        return !items.empty() && std::ranges::all_of(other, [&](const auto& item) { return Contains(item); });
    }
    template <class Items> bool IsSubsetOf(const Items& other) const {
        return !items.empty() &&
               std::ranges::all_of(items, [&](const auto& item) { return Find(other, item) != other.end(); });
    }

    int Count() const { return int(items.size()); }
    // `at` throws when out of range; a negative index turns into a huge one and throws too.
    const Ref<T>& operator[](int index) const { return items.at(size_t(index)); }
    const std::vector<Ref<T>>& AsList() const { return items; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    /// "[Lemon,Mint]"
    std::string ToString() const {
        std::vector<std::string> names;
        // An empty handle gives an empty name, so Lemon followed by one reads "[Lemon,]".
        for (const Ref<T>& item : items) names.push_back(item ? item->Name() : "");
        return fmt::format("[{}]", fmt::join(names, ","));
    }

    void OnBeforeStore() { std::erase(items, nullptr); }

private:
    template <class Items> static auto Find(const Items& among, const Ref<T>& item) {
        return std::ranges::find_if(among, [&](const auto& other) { return EnumItem::Equals(other, item); });
    }

    std::vector<Ref<T>> items;
};

}
