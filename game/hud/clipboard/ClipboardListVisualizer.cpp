/*
 * Rebuilds a board's widgets from a list of items. Populate clears the old widgets, then either
 * hands over to the override populator or adds a copy of the current template for each item. Both
 * ways can use AddWidget, which creates the copy in the container and shows its datum.
 */
#include "game/hud/clipboard/ClipboardListVisualizer.h"

#include "engine/core/Reflection.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/core/scenes/SceneObjectExtensions.h"

namespace Corvane::Project {

void ClipboardListVisualizer::Reflect(TypeBuilder<ClipboardListVisualizer>& type) {
    type.Field("container", &ClipboardListVisualizer::container)
        .Field("visualizer", &ClipboardListVisualizer::visualizer);
}

void ClipboardListVisualizer::OnValidate(Validation& validation) const {
    validation.Expect(container || visualizer, "The ClipboardListVisualizer needs a container and/or visualizer!");
}

void ClipboardListVisualizer::OverrideLayoutGroupAlignment(Alignment alignment) {
    // Does nothing when the container has no layout group.
    if (const Ref<LayoutGroup> group = Container()->GetComponent<LayoutGroup>()) group->alignment = alignment;
}

void ClipboardListVisualizer::Populate(const std::vector<AnyObject>& items, RootOf, const ItemCallback& itemCreated) {
    Clear();
    // The populator receives an already cleared list and replaces the default loop entirely.
    if (overridePopulator) return overridePopulator->PopulateListVisualizer(*this, items, itemCreated);
    for (const AnyObject& item : items) AddWidget(Visualizer(), item, itemCreated);
}

void ClipboardListVisualizer::AddWidget(const Ref<SceneObject>& widget, const AnyObject& datum,
                                        const ItemCallback& itemCreated) {
    // A widget that is itself an object in the scene is hidden, so it does not stand among its
    // copies.
    if (!widget->IsTemplate()) widget->SetActive(false);
    Show(GetOrAddComponent<RootDataVisualizer>(Instantiator::Instantiate(widget, Container())), datum, itemCreated);
}

void ClipboardListVisualizer::Add(const AnyObject&, RootOf) {
    throw NotSupportedError("ClipboardListVisualizer does not support adding items individually");
}

bool ClipboardListVisualizer::Remove(const AnyObject&) {
    throw NotSupportedError("ClipboardListVisualizer does not support removing items individually");
}

// Widgets are destroyed rather than kept for reuse, and are released before their object goes.
void ClipboardListVisualizer::GiveUp(RootDataVisualizer& root) {
    root.Release();
    Instantiator::Destroy(root.Owner());
}

}
