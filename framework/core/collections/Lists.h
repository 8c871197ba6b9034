#pragma once

#include "engine/core/Error.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <ranges>

// Helpers for anything with `size()` and `[]`.
namespace Corvane::Framework {

/// -1 when no item is equal.
template <class List, class Item> int IndexOf(const List& list, const Item& item) {
    for (int index = 0; index < int(list.size()); ++index) {
        if (list[index] == item) return index;
    }
    return -1;
}

/// Throws when the list is empty, like `Last`.
template <class List> decltype(auto) First(List& list) {
    return list.at(0);
}
template <class List> decltype(auto) Last(List& list) {
    return list.at(list.size() - 1);
}
template <class List> auto FirstOrDefault(const List& list) {
    return list.empty() ? std::ranges::range_value_t<List>() : list[0];
}

template <class List> auto RandomElement(const List& list) {
    if (list.size() == 0) throw ArgumentError("Cannot take random element from an empty list");
    return list[Random::Shared().Range(0, int(list.size()))];
}

/// Any item at another position than `item`; `item` itself if it is the only one, a default value if there is none.
template <class List, class Item>
std::ranges::range_value_t<List> GetRandomButNotThis(const List& list, const Item& item) {
    if (list.size() == 0) return {};
    const int excluded = IndexOf(list, item);
    if (excluded < 0) return RandomElement(list);
    if (list.size() == 1) return list[0];
    const int pick = Random::Shared().Range(0, int(list.size()) - 1);
    return list[pick >= excluded ? pick + 1 : pick];
}

/// Draws `random.Next(n)` for n from the size down to 2. Players' devices rely on that order to break ties alike.
template <class List, class Generator> void Shuffle(List& list, Generator& random) {
    for (int n = int(list.size()); n > 1; --n) std::ranges::swap(list[random.Next(n)], list[n - 1]);
}
template <class List> void Shuffle(List& list) {
    Random::Shared().Shuffle(list);
}

}
