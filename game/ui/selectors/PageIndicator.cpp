/*
 * Keeps a row of dots in step with an index selector. A change of the list rebuilds the dots from
 * the template, and a change of selection only toggles them. The current index is kept here so
 * that it survives a rebuild.
 */
#include "game/ui/selectors/PageIndicator.h"

#include "engine/core/Reflection.h"
#include "engine/ui/graphics/UiImage.h"
#include "framework/core/scenes/SceneObjectExtensions.h"
#include "framework/ui/visualizers/ListVisualizer.h"
#include "game/ui/selectors/UiContextSelector.h"

namespace Corvane::Project {

void PageDot::Reflect(TypeBuilder<PageDot>& type) {
    type.Base<Component>().Field("enabledImage", &PageDot::enabledImage).Shorthand().Required();
}

void PageDot::Toggle(bool visible) {
    enabledImage->SetEnabled(visible);
}

void PageIndicator::Reflect(TypeBuilder<PageIndicator>& type) {
    type.Base<Component>().Field("indexSelectorContainer", &PageIndicator::indexSelector).Required();
    type.Field("pageDotTemplate", &PageIndicator::pageDotTemplate).Required();
}

void PageIndicator::OnCreate() {
    pageDotTemplate->Owner()->SetActive(false);
    indexSelector->SelectablesChangedEvent.Subscribe({this, &PageIndicator::OnSelectablesChanged});
    indexSelector->SelectedIndexEvent.Subscribe({this, &PageIndicator::OnSelectedIndex});
}

void PageIndicator::OnSelectablesChanged() {
    // The member is emptied before the old dots are destroyed, so it holds none of them while the
    // new ones are added.
    for (const Ref<PageDot>& dot : std::exchange(pageDots, {})) Instantiator::Destroy(dot->Owner());
    for (int index = 0; index < indexSelector->GetSelectableCount(); ++index) {
        // The template is inactive, so each copy has to be switched on.
        pageDots.emplace_back(InstantiateAsSibling(pageDotTemplate))->Owner()->SetActive(true);
    }
    // New dots don't know the selection yet. Before the first one the index is -1, which matches
    // no dot, so all are unmarked.
    OnSelectedIndex(currentIndex);
}

void PageIndicator::OnSelectedIndex(int index) {
    currentIndex = index;
    for (int each = 0; each < int(pageDots.size()); ++each) pageDots[each]->Toggle(each == index);
}

}
