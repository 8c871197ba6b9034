/*
 * Keeps pairs of a datum and the root that shows it, in the order they were shown. Both kinds of
 * list pass a widget's root through Show, which refuses a datum that is listed already, fills the
 * widget and then records the pair. One kind copies a template for a new datum and destroys the
 * copy on removal; the other fills widgets that exist already and frees them for reuse. Populate
 * clears the old list before it fills the new one.
 */
#include "framework/ui/visualizers/ListVisualizer.h"

#include "engine/core/Reflection.h"
#include "engine/ui/layout/RectTransform.h"
#include "framework/core/scenes/SceneObjectExtensions.h"

namespace Corvane::Framework {

// A linear search by the equality of AnyObject. The iterator is good until visualItems next
// changes.
auto ListVisualizerBase::Find(const AnyObject& item) const -> std::vector<Item>::const_iterator {
    return std::ranges::find_if(visualItems, [&](const Item& shown) { return shown.first == item; });
}

Ref<RootDataVisualizer> ListVisualizerBase::GetItem(const AnyObject& data) const {
    if (Find(data) == visualItems.end()) throw ArgumentError("The list doesn't show that datum");
    return Find(data)->second;
}

void ListVisualizerBase::Refresh() {
    // Goes through a copy, since display code may add to this list or remove from it.
    for (const auto& [datum, root] : std::vector(visualItems)) {
        if (root) root->Display();
    }
}

void ListVisualizerBase::Clear() {
    // The list is emptied first, so code that runs while the widgets are released already finds a
    // Count of 0.
    for (const auto& [datum, root] : std::exchange(visualItems, {})) {
        if (root) GiveUp(*root);
    }
}

void ListVisualizerBase::Show(const Ref<RootDataVisualizer>& root, const AnyObject& item,
                              const ItemCallback& callback) {
    // The caller has a widget ready by now, so it is given up before the throw; a copied one would
    // otherwise stay in the scene without an entry.
    if (Find(item) != visualItems.end()) {
        GiveUp(*root);
        throw ArgumentError("The list shows that datum already");
    }
    // Creating here lets the callback work with visualisers that are already found and created.
    // Populate then clears instead of creating again, which reaches no visualiser, as none has
    // taken a datum since Create.
    root->Create();
    callback(root, item);
    root->Populate(item);
    // Recorded last: if the callback or Populate throws, the list has no entry for the datum.
    visualItems.emplace_back(item, root);
}

void ListVisualizer::Reflect(TypeBuilder<ListVisualizer>& type) {
    type.Field("container", &ListVisualizer::container).Field("visualizer", &ListVisualizer::visualizer).Shorthand();
}

void ListVisualizer::Populate(const std::vector<AnyObject>& items, RootOf rootOf, const ItemCallback& callback) {
    Clear();
    if (!visualizer->IsTemplate()) visualizer->SetActive(false);
    // For the items a, b, a the third Show throws, and the widgets of a and b stay listed.
    for (const AnyObject& item : items) Show(rootOf(MakeWidget()), item, callback);
}

void ListVisualizer::Add(const AnyObject& item, RootOf rootOf) {
    if (!visualizer->IsTemplate()) visualizer->SetActive(false);
    Show(rootOf(MakeWidget()), item, nullptr);
}

bool ListVisualizer::Remove(const AnyObject& item) {
    const auto found = Find(item);
    if (found == visualItems.end()) return false;
    // A copy, because erase invalidates the iterator and the root is still needed after it.
    const Item removed = *found;
    visualItems.erase(found);
    if (removed.second) GiveUp(*removed.second);
    return true;
}

Ref<SceneObject> ListVisualizer::MakeWidget() {
    // The parent is stored on first use, so later copies go there too.
    if (!container) container = visualizer->Parent();
    return Instantiator::Instantiate(visualizer, container);
}

void ListVisualizer::GiveUp(RootDataVisualizer& root) {
    // Released while its object still exists, so that the visualisers can let go of what they
    // hold.
    root.Release();
    Instantiator::Destroy(root.Owner());
}

void FixedListVisualizer::Reflect(TypeBuilder<FixedListVisualizer>& type) {
    type.Field("visualizers", &FixedListVisualizer::visualizers).Shorthand();
    type.Field("disableEmptyEntries", &FixedListVisualizer::disableEmptyEntries);
}

void FixedListVisualizer::Populate(const std::vector<AnyObject>& items, RootOf rootOf, const ItemCallback& callback) {
    Clear();
    // With three widgets and two items, the first two widgets are activated and filled and the
    // third is deactivated, or left as it is when disableEmptyEntries is false.
    for (size_t index = 0; index < visualizers.size(); ++index) {
        const bool isUsed = index < items.size();
        if (isUsed || disableEmptyEntries) visualizers[index]->SetActive(isUsed);
        if (isUsed) Show(rootOf(visualizers[index]), items[index], callback);
    }
}

void FixedListVisualizer::Add(const AnyObject& item, RootOf rootOf) {
    // A widget without a root has not been used yet. The search goes in list order, so the first
    // free widget is taken.
    const auto free = std::ranges::find_if(visualizers, [](const Ref<SceneObject>& widget) {
        const auto root = widget->GetComponent<RootDataVisualizer>();
        return !root || !root->HasData();
    });
    if (free == visualizers.end()) return Log::Error("Unable to add item because all visualizers are already in use");
    (*free)->SetActive(true);
    Show(rootOf(*free), item, nullptr);
}

bool FixedListVisualizer::Remove(const AnyObject& item) {
    const auto found = Find(item);
    if (found == visualItems.end()) return false;
    const Item removed = *found;
    const auto widget = std::ranges::find(visualizers, removed.second->Owner());
    if (widget == visualizers.end()) {
        Log::Error("Unable to find matching visualizer for item");
        return false;
    }
    (*widget)->SetSiblingIndex(visualizers.back()->SiblingIndex());
    // Trading places with each later widget in turn moves them all up and this one to the end.
    for (auto place = widget; place + 1 != visualizers.end(); ++place) {
        // Removing A from [A, B, C] at places 0, 1, 2 first gives B place 0 and A place 1, then C
        // place 1 and A place 2. The list ends as [B, C, A], which keeps the order in which
        // Populate and Add fill it.
        SceneObject &freed = **place, &next = **(place + 1);
        // Held by value, since the next three lines overwrite the freed widget's own pose.
        const std::tuple pose(freed.LocalPosition(), freed.LocalRotation(), freed.LocalScale());
        freed.SetLocalPosition(next.LocalPosition());
        freed.SetLocalRotation(next.LocalRotation());
        freed.SetLocalScale(next.LocalScale());
        next.SetLocalPosition(std::get<0>(pose));
        next.SetLocalRotation(std::get<1>(pose));
        next.SetLocalScale(std::get<2>(pose));
        std::iter_swap(place, place + 1);
    }
    visualItems.erase(found);
    // Without its datum the root counts as free, and Add can take the widget again.
    removed.second->Release();
    return true;
}

Ref<SceneObject> Instantiator::Instantiate(const Ref<SceneObject>& original, const Ref<SceneObject>& container) {
    const Ref<SceneObject> widget = Engine::Instantiate(original, container, [](SceneObject& copy) {
        // A rectangle is placed by its anchors, and would take a new position for an offset.
        const Vector3 position = copy.GetComponent<RectTransform>() ? copy.LocalPosition() : Vector3(0);
        // This wipes the position too, which is why it was read beforehand.
        ResetLocal(&copy);
        copy.SetLocalPosition(position);
    });
    // The original may be a hidden object of the scene, and its copy has to be seen.
    widget->SetActive(true);
    return widget;
}

void Instantiator::Destroy(const Ref<SceneObject>& widget) {
    widget->SetActive(false);
    Engine::Destroy(widget);
}

}
