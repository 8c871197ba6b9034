#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace Corvane::Framework {

class Window;

/// The open windows, in numbered slots. A window takes the slot that was freed last, or else a new one at the end, and
/// the focus goes by that order.
class OpenWindowSet {
public:
    void Add(const Ref<Window>& window);
    void Remove(const Ref<Window>& window);
    bool Contains(const Ref<Window>& window) const;
    /// In the order of their slots.
    std::vector<Ref<Window>> Members() const;
    /// "[MainMenu, Settings]"
    std::string ToString() const;

private:
    std::vector<Ref<Window>> slots;
    std::vector<size_t> freeSlots;
};

}
