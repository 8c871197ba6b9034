/*
 * Edits the lists and overrides that a clipboard is later filled from.
 */
#include "game/hud/clipboard/ClipboardContext.h"

namespace Corvane::Project {

// Compares by term and removes the first match, so a duplicate line stays.
void ClipboardContext::RemoveTextElement(const ClipboardText& text) {
    if (const auto found = std::ranges::find(textElements, text); found != textElements.end())
        textElements.erase(found);
}

// Matches the same object, not equal content; an unknown item changes nothing.
void ClipboardContext::RemoveItem(const Held<IClipboardItem>& item) {
    const auto found = std::ranges::find(items, item.GetObject(), &Held<IClipboardItem>::GetObject);
    if (found != items.end()) items.erase(found);
}

void ClipboardContext::Clear() {
    items.clear();
    textElements.clear();
}

void ClipboardContext::SetLayoutGroupAlignmentOverride(Alignment alignment) {
    layoutGroupAlignmentOverride = alignment;
    overrideLayoutGroupAlignment = true;
}

}
