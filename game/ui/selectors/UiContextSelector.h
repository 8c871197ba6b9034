#pragma once

#include "engine/core/reflection/TypeBuilder.h"
#include "engine/scene/Component.h"
#include "framework/core/events/SafeEvent.h"
#include "framework/ui/Held.h"

namespace Corvane::Project {

class IUiSelector {
public:
    virtual ~IUiSelector() = default;
    /// Fills the list anew. It selects nothing.
    virtual void Populate() = 0;
    virtual bool ShouldWrapAround() const = 0;

    SafeEvent<> SelectablesChangedEvent;
};

class IUiIndexSelector : public IUiSelector {
public:
    virtual int GetSelectableCount() const = 0;
    /// An index outside the list is clamped, or wraps round. Nothing happens for the current index or an empty list.
    virtual void SelectContext(int index) = 0;

    SafeEvent<int> SelectedIndexEvent;
};

template <class TContext> class IUiContextSelector : public IUiIndexSelector {
public:
    virtual const std::vector<Held<TContext>>& GetSelectables() const = 0;

    /// The previous context, which may be empty, and the current one. Fires before `SelectedIndexEvent`.
    SafeEvent<Held<TContext>, Held<TContext>> SelectedEvent;
};

/// A list of things to choose from, with a current one. A subclass fills `contexts` in `OnPopulate`.
template <class TContext> class UiContextSelector : public Component, public IUiContextSelector<TContext> {
public:
    static void Reflect(TypeBuilder<UiContextSelector>& type) {
        type.template Base<Component>().Field("shouldWrapAround", &UiContextSelector::shouldWrapAround);
    }

    void Populate() override {
        OnPopulate();
        this->SelectablesChangedEvent.Dispatch();
    }

    void SelectContext(int index) override {
        const int last = GetSelectableCount() - 1;
        if (last < 0 || (index == currentContextIndex && index <= last)) return;
        const Held<TContext> previous = CurrentContext();
        if (shouldWrapAround) index = index < 0 ? last : index > last ? 0 : index;
        index = currentContextIndex = Clamp(index, 0, last);
        const Held<TContext> current = CurrentContext();
        OnSelectedIndexChanged(index);
        this->SelectedEvent.Dispatch(previous, current);
        this->SelectedIndexEvent.Dispatch(index);
    }
    void SelectNextContext() { SelectContext(currentContextIndex + 1); }
    void SelectPreviousContext() { SelectContext(currentContextIndex - 1); }

    /// Empty before the first selection, and when the list has shrunk from under it.
    Held<TContext> CurrentContext() const {
        return currentContextIndex >= 0 && currentContextIndex < GetSelectableCount() ? contexts[currentContextIndex]
                                                                                      : nullptr;
    }
    int GetSelectableCount() const override { return int(contexts.size()); }
    const std::vector<Held<TContext>>& GetSelectables() const override { return contexts; }
    bool ShouldWrapAround() const override { return shouldWrapAround; }

protected:
    virtual void OnPopulate() = 0;
    virtual void OnSelectedIndexChanged(int index) {}

    bool shouldWrapAround = false;
    std::vector<Held<TContext>> contexts;
    int currentContextIndex = -1;
};

}
