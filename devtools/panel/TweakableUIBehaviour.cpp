/*
 * Holds two components of the tweak panel: one indents a row and narrows its label, the other
 * switches a target object on and off. Each captures a starting value on first use and guards it
 * with a flag, so that later calls build on the same value.
 */
#include "devtools/panel/TweakableUIBehaviour.h"

#include "engine/core/Reflection.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/core/app/TweakPanelService.h"

namespace Corvane::Project {

void TweakableUIBehaviour::Reflect(TypeBuilder<TweakableUIBehaviour>& type) {
    type.Base<Component>().Field("layoutGroup", &TweakableUIBehaviour::layoutGroup).Required();
    type.Field("labelLayoutElement", &TweakableUIBehaviour::labelLayoutElement);
    type.Field("contents", &TweakableUIBehaviour::contents);
}

void TweakableUIBehaviour::SetIndent(float indent) {
    // Taken before the first write, so that indents don't add up: with a padding of 10, two calls
    // with 20 both give 30, and a label 200 wide is 180 after either.
    if (!std::exchange(defaultsTaken, true)) {
        defaultLeftPadding = layoutGroup->padding.left;
        if (labelLayoutElement) defaultWidth = labelLayoutElement->SizeDelta().x;
    }
    layoutGroup->padding.left = defaultLeftPadding + indent;
    if (labelLayoutElement)
        labelLayoutElement->SetSizeDelta({defaultWidth - indent, labelLayoutElement->SizeDelta().y});
}

void TweakObjectActivator::Reflect(TypeBuilder<TweakObjectActivator>& type) {
    type.Base<Component>().Mark(TweakableClassAttribute{});
    type.Field("target", &TweakObjectActivator::target);
    type.Field("activated", &TweakObjectActivator::activated).Mark(TweakableFieldAttribute{});
    type.Property("Activated", &TweakObjectActivator::Activated, &TweakObjectActivator::SetActivated).NotStored();
}

bool TweakObjectActivator::Activated() {
    // Without a target, the stored value stands.
    if (!std::exchange(initialized, true) && target) activated = target->ActiveSelf();
    return activated;
}

void TweakObjectActivator::SetActivated(bool value) {
    // Keeps a later first call of Activated from replacing this value with the target's own state.
    initialized = true;
    activated = value;
    if (target) target->SetActive(value);
}

}
