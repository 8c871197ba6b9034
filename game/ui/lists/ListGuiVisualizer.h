/*
 * Provides lists that keep their items and rebuild their widgets from them, with or without a
 * selection. The selectable list wraps the plain one's Add, Remove and Clear to connect to each
 * item's events and let go of them again. Selection starts at the item: it raises Selected, and
 * the list then deselects the previous item, refreshes its widgets and raises its own event.
 */
#pragma once

#include "framework/core/events/SafeEvent.h"
#include "framework/ui/visualizers/ListVisualizerComponent.h"

#include <map>
#include <utility>

namespace Corvane::Project {

template <class TItem> class IListGui {
public:
    virtual ~IListGui() = default;
    /// Each is false when there is nothing to do.
    virtual bool Add(const Held<TItem>& item) = 0;
    virtual bool Remove(const Held<TItem>& item) = 0;
    virtual void Clear() = 0;
};

template <class TItem> class ISelectableListGui : public IListGui<TItem> {
public:
    // Raised after the list has refreshed, so the widgets have been updated by then.
    SafeEvent<Ref<TItem>> ItemSelected, ItemDeselected;
};

/// A datum that raises its own events when it is selected or deselected.
template <class TItem> class ISelectable {
public:
    virtual ~ISelectable() = default;
    virtual bool IsSelected() const = 0;
    virtual void Select() = 0;
    virtual void Deselect() = 0;

    // The list follows these events, not the calls to Select and Deselect, so an implementation
    // has to raise them for the list to notice.
    SafeEvent<Ref<TItem>> Selected, Deselected;
};

/// A list that keeps its data, and makes all its widgets anew at every change.
template <class TData, class TVisualizer, class Interface = IListGui<TData>>
class ListGuiVisualizer : public TypedListVisualizerComponent<TData, TVisualizer>, public Interface {
public:
    bool Add(const Held<TData>& item) override {
        // A second Add of the same item changes nothing and rebuilds nothing.
        if (std::ranges::count(items, item) > 0) return false;
        items.push_back(item);
        this->template Populate<TVisualizer>(items);
        return true;
    }
    bool Remove(const Held<TData>& item) override {
        // The copy matters when `item` refers to an element of `items`: erase shifts the elements
        // while it still compares them with that value.
        if (std::erase(items, Held<TData>(item)) == 0) return false;
        this->template Populate<TVisualizer>(items);
        return true;
    }
    void Clear() override {
        ListVisualizerComponent::Clear();
        items.clear();
    }

protected:
    std::vector<Held<TData>> items;
};

/// A list of `ISelectable` data, in which selecting one deselects the one before.
template <class TData, class TVisualizer>
class SelectableListGuiVisualizer : public ListGuiVisualizer<TData, TVisualizer, ISelectableListGui<TData>> {
    using List = ListGuiVisualizer<TData, TVisualizer, ISelectableListGui<TData>>;
    using Self = SelectableListGuiVisualizer;

public:
    bool Add(const Held<TData>& item) override {
        // A refused item returns here, so its existing connections aren't replaced.
        if (!List::Add(item)) return false;
        auto& held = listening[&*item];
        held.first = item->Selected += {this, &Self::OnSelected};
        held.second = item->Deselected += {this, &Self::OnDeselected};
        return true;
    }
    bool Remove(const Held<TData>& item) override {
        // Forgotten first, so the item's events no longer reach the list while the widgets are
        // rebuilt. The item isn't told to deselect, and ItemDeselected isn't raised.
        Forget(item);
        return List::Remove(item);
    }
    void Clear() override {
        // Has to run before the base clears `items`, which this loop walks through.
        for (const Held<TData>& item : this->items) Forget(item);
        List::Clear();
    }

private:
    void Forget(const Ref<TData>& item) {
        if (item == selectedItem) selectedItem = nullptr;
        if (item) listening.erase(&*item);
    }
    void OnSelected(Ref<TData> item) {
        // Comes before the new item is stored and announced. If A is selected and B follows, an A
        // that raises Deselected in Deselect makes the list report A's deselection first, then B's
        // selection. Selecting the same item again skips this but still raises ItemSelected.
        if (selectedItem && selectedItem != item) selectedItem->Deselect();
        selectedItem = item;
        this->Refresh();
        this->ItemSelected.Dispatch(item);
    }
    void OnDeselected(Ref<TData> item) {
        this->Refresh();
        this->ItemDeselected.Dispatch(item);
    }

    // The item that last raised Selected; Forget resets it when that item leaves the list.
    Ref<TData> selectedItem;
    /// Each listed item's selection and deselection.
    std::map<const TData*, std::pair<Subscription, Subscription>> listening;
};

}
