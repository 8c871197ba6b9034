/*
 * Builds a row of numbered tabs that mirrors a selector. When the window is initialized, the
 * indicator finds its selector, subscribes to it and makes a tab for each selectable. A changed
 * list rebuilds the row, while a changed selection only moves the highlight. A click passes from
 * the button through the tab, which adds its index, to OnUiTabClicked, where a subclass can move
 * the selector.
 */
#include "game/ui/selectors/UiTab.h"

#include "engine/core/Reflection.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/UiImage.h"
#include "framework/core/scenes/SceneObjectExtensions.h"
#include "framework/ui/visualizers/ListVisualizer.h"
#include "game/ui/text/StyledText.h"

namespace Corvane::Project {

void UiTab::Reflect(TypeBuilder<UiTab>& type) {
    type.Base<Component>().Field("selectedImage", &UiTab::selectedImage).Required();
    type.Field("numberText", &UiTab::numberText).Required();
    type.Field("leftEdge", &UiTab::leftEdge).Required().Field("rightEdge", &UiTab::rightEdge).Required();
    type.Field("lockedVisuals", &UiTab::lockedVisuals).Required();
    type.Field("unlockedVisuals", &UiTab::unlockedVisuals).Required().Field("button", &UiTab::button).Required();
}

void UiTab::OnCreate() {
    button->onClick.Subscribe({this, &UiTab::DispatchButtonClickEvent});
}

void UiTab::Initialize(int tabIndex, bool locked) {
    index = tabIndex;
    numberText->SetText(std::to_string(index + 1));
    lockedVisuals->SetActive(locked);
    unlockedVisuals->SetActive(!locked);
}

// Sets both edges each time, so a later call with None brings a hidden edge back.
void UiTab::HideEdge(Edge edge) {
    leftEdge->SetEnabled(edge != Edge::Left);
    rightEdge->SetEnabled(edge != Edge::Right);
}

void UiTab::ToggleSelected(bool selected) {
    selectedImage->SetEnabled(selected);
}

void UiTabIndicatorBase::Reflect(TypeBuilder<UiTabIndicatorBase>& type) {
    type.Base<Component>().Field("tabSelectorContainer", &UiTabIndicatorBase::tabSelectorContainer).Required();
    type.Field("tabTemplate", &UiTabIndicatorBase::tabTemplate).Required();
}

void UiTabIndicatorBase::OnWindowInitialized(Ref<Window>) {
    // Has to come first, because Selector() returns what this call finds.
    PopulateSelectorInstance();
    Selector()->SelectablesChangedEvent.Subscribe({this, &UiTabIndicatorBase::OnSelectablesChanged});
    Selector()->SelectedIndexEvent.Subscribe({this, &UiTabIndicatorBase::OnSelectedIndex});
    // The selector may have been populated before the subscription above, in which case no event
    // would come for that list.
    PopulateTabs();
}

void UiTabIndicatorBase::PopulateTabs() {
    const int count = Selector()->GetSelectableCount();
    for (int index = 0; index < count; ++index) {
        const Ref<UiTab> tab = selectableTabs.emplace_back(InstantiateAsSibling(tabTemplate));
        tab->Owner()->SetActive(true);
        // The index starts at 0, so the first tab is highlighted even before the selector reports
        // a selection.
        tab->ToggleSelected(index == currentIndex);
        tab->Initialize(index, IsLocked(index));
        // Of 4 tabs, tab 0 loses its left edge, tab 3 its right one, and tabs 1 and 2 keep both.
        tab->HideEdge(index == 0 ? UiTab::Edge::Left : index == count - 1 ? UiTab::Edge::Right : UiTab::Edge::None);
        tab->ButtonClickEvent.Subscribe({this, &UiTabIndicatorBase::OnUiTabClicked});
    }
    tabTemplate->Owner()->SetActive(false);
}

void UiTabIndicatorBase::ClearTabs() {
    for (const Ref<UiTab>& tab : std::exchange(selectableTabs, {})) {
        // This also runs from OnDestroy, when a tab may already be gone.
        if (tab) Instantiator::Destroy(tab->Owner());
    }
}

void UiTabIndicatorBase::OnSelectablesChanged() {
    ClearTabs();
    PopulateTabs();
}

void UiTabIndicatorBase::OnSelectedIndex(int index) {
    currentIndex = index;
    for (int each = 0; each < int(selectableTabs.size()); ++each) selectableTabs[each]->ToggleSelected(each == index);
}

}
