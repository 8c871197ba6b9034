#pragma once

#include "framework/core/scenes/SceneObjectExtensions.h"
#include "framework/ui/visualizers/ListVisualizer.h"

namespace Corvane::Framework {

/// Shows a list of data as widgets. In content, `ListVisualizerComponent: Row` copies the object or template "Row" for
/// each datum, and `{isFixed: true, fixedListVisualizer: [A, B, C]}` uses those objects.
///
/// `TVisualizer` is the root that a widget is given if it has none.
class ListVisualizerComponent : public Component {
public:
    using ItemCallback = ListVisualizerBase::ItemCallback;

    static void Reflect(TypeBuilder<ListVisualizerComponent>& type);

    /// `items` is any range of `shared_ptr`s, `Ref`s or `Held`s.
    template <class TVisualizer = RootDataVisualizer, class Items>
    void Populate(const Items& items, const ItemCallback& callback = nullptr) {
        Backend().Populate(std::vector<AnyObject>(items.begin(), items.end()), &RootOf<TVisualizer>, callback);
    }
    template <class TVisualizer = RootDataVisualizer> void Add(const AnyObject& item) {
        Backend().Add(item, &RootOf<TVisualizer>);
    }
    bool Remove(const AnyObject& item) { return Backend().Remove(item); }
    void Clear() { Backend().Clear(); }
    /// Displays every widget again.
    void Refresh() { Backend().Refresh(); }
    void Display() { Refresh(); }

    int Count() { return Backend().Count(); }
    template <class TVisualizer = RootDataVisualizer> Ref<TVisualizer> GetItem(const AnyObject& data) {
        return Held<RootDataVisualizer>(Backend().GetItem(data)).CheckedCast<TVisualizer>();
    }

    ListVisualizerBase& Backend();

protected:
    /// An object of the scene that widgets are copied from is hidden from the start, so an empty list shows nothing.
    void OnCreate() override;
    void OnValidate(Validation& validation) override;

private:
    template <class TVisualizer> static Ref<RootDataVisualizer> RootOf(const Ref<SceneObject>& widget) {
        return GetOrAddComponent<TVisualizer>(widget);
    }

    bool isFixed = false;
    ListVisualizer listVisualizer;
    FixedListVisualizer fixedListVisualizer;
};

/// The base of a list of one kind of datum.
template <class TData, class TVisualizer> class TypedListVisualizerComponent : public ListVisualizerComponent {
public:
    Ref<TVisualizer> operator[](const Held<TData>& key) { return GetItem<TVisualizer>(key); }
};

}
