/*
 * Chooses between copied and fixed widgets by isFixed and passes the list calls on to that
 * backend. The choice is made anew at each call to Backend.
 */
#include "framework/ui/visualizers/ListVisualizerComponent.h"

#include "engine/core/Reflection.h"

namespace Corvane::Framework {

void ListVisualizerComponent::Reflect(TypeBuilder<ListVisualizerComponent>& type) {
    type.Base<Component>().Field("isFixed", &ListVisualizerComponent::isFixed);
    // The shorthands chain: a bare name in content goes to listVisualizer, whose own shorthand is
    // its visualizer.
    type.Field("listVisualizer", &ListVisualizerComponent::listVisualizer).Shorthand();
    type.Field("fixedListVisualizer", &ListVisualizerComponent::fixedListVisualizer);
}

ListVisualizerBase& ListVisualizerComponent::Backend() {
    if (isFixed) return fixedListVisualizer;
    // A stored template has no parent to put the widgets under.
    if (!listVisualizer.container && listVisualizer.visualizer->IsTemplate()) listVisualizer.container = Owner();
    return listVisualizer;
}

void ListVisualizerComponent::OnCreate() {
    // The visualizer may be unset here, so it is tested before it is asked whether it is a
    // template.
    if (!isFixed && listVisualizer.visualizer && !listVisualizer.visualizer->IsTemplate())
        listVisualizer.visualizer->SetActive(false);
}

void ListVisualizerComponent::OnValidate(Validation& validation) {
    validation.Expect(isFixed ? fixedListVisualizer.CountMax() > 0 : bool(listVisualizer.visualizer),
                      "it has no widgets");
}

}
