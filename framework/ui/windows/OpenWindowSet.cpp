/*
 * Keeps open windows in slots and reuses the freed ones, last freed first. From [A, B, C],
 * removing A and then B frees slots 0 and 1; D then takes slot 1, which gives the order D, C.
 */
#include "framework/ui/windows/OpenWindowSet.h"

#include "framework/ui/windows/Window.h"
#include "framework/ui/windows/WindowID.h"

#include <fmt/ranges.h>

namespace Corvane::Framework {

void OpenWindowSet::Add(const Ref<Window>& window) {
    if (Contains(window)) return;
    if (freeSlots.empty()) return slots.push_back(window);
    slots[freeSlots.back()] = window;
    freeSlots.pop_back();
}

void OpenWindowSet::Remove(const Ref<Window>& window) {
    if (!Contains(window)) return;
    freeSlots.push_back(size_t(std::ranges::find(slots, window) - slots.begin()));
    slots[freeSlots.back()] = nullptr;
    // Once no window is left the slots are dropped, so the order starts afresh.
    if (freeSlots.size() == slots.size()) *this = {};
}

bool OpenWindowSet::Contains(const Ref<Window>& window) const {
    // Free slots hold null, so an empty handle must be ruled out before the search.
    return window && std::ranges::count(slots, window) > 0;
}

std::vector<Ref<Window>> OpenWindowSet::Members() const {
    std::vector<Ref<Window>> members = slots;
    std::erase(members, nullptr);
    return members;
}

std::string OpenWindowSet::ToString() const {
    std::vector<std::string> names;
    for (const Ref<Window>& window : Members()) names.push_back(window->ID()->Name());
    return fmt::format("[{}]", fmt::join(names, ", "));
}

}
