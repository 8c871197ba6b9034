#pragma once

#include "engine/core/Delegate.h"
#include "framework/ui/visualizers/RootDataVisualizer.h"

// The two ways in which a ListVisualizerComponent gets its widgets.
namespace Corvane::Framework {

/// One widget for each datum. A datum can be shown once in a list.
class ListVisualizerBase {
public:
    /// Gets or adds the root on a widget.
    using RootOf = Ref<RootDataVisualizer> (*)(const Ref<SceneObject>& widget);
    /// Runs for each new widget, before it is given its datum.
    using ItemCallback = Action<Ref<RootDataVisualizer>, AnyObject>;

    virtual ~ListVisualizerBase() = default;

    int Count() const { return int(visualItems.size()); }
    /// Throws for a datum that is not shown.
    Ref<RootDataVisualizer> GetItem(const AnyObject& data) const;
    void Refresh();
    void Clear();

    virtual void Populate(const std::vector<AnyObject>& items, RootOf rootOf, const ItemCallback& callback) = 0;
    virtual void Add(const AnyObject& item, RootOf rootOf) = 0;
    virtual bool Remove(const AnyObject& item) = 0;

protected:
    using Item = std::pair<AnyObject, Ref<RootDataVisualizer>>;

    void Show(const Ref<RootDataVisualizer>& root, const AnyObject& item, const ItemCallback& callback);
    std::vector<Item>::const_iterator Find(const AnyObject& item) const;
    virtual void GiveUp(RootDataVisualizer& root) { root.Release(); }

    std::vector<Item> visualItems;
};

/// Makes its widgets from a template, and destroys them.
class ListVisualizer final : public ListVisualizerBase {
public:
    static void Reflect(TypeBuilder<ListVisualizer>& type);

    void Populate(const std::vector<AnyObject>& items, RootOf rootOf, const ItemCallback& callback) override;
    void Add(const AnyObject& item, RootOf rootOf) override;
    bool Remove(const AnyObject& item) override;

    /// By default the template's parent.
    Ref<SceneObject> container;
    /// A stored template, or an object in the scene, which is kept hidden.
    Ref<SceneObject> visualizer;

private:
    Ref<SceneObject> MakeWidget();
    void GiveUp(RootDataVisualizer& root) override;
};

/// Uses widgets that were placed in content; data beyond their number are not shown.
class FixedListVisualizer final : public ListVisualizerBase {
public:
    static void Reflect(TypeBuilder<FixedListVisualizer>& type);

    int CountMax() const { return int(visualizers.size()); }
    void Populate(const std::vector<AnyObject>& items, RootOf rootOf, const ItemCallback& callback) override;
    void Add(const AnyObject& item, RootOf rootOf) override;
    /// The later widgets close the gap, and the freed one goes to the end.
    bool Remove(const AnyObject& item) override;

    std::vector<Ref<SceneObject>> visualizers;
    /// `Populate` deactivates the widgets it doesn't need.
    bool disableEmptyEntries = true;
};

namespace Instantiator {

/// An active copy under `container`, at its origin.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<SceneObject>& container);
/// Hides it at once, so that it takes no room beside its successor for the rest of the frame.
void Destroy(const Ref<SceneObject>& widget);

}
}
