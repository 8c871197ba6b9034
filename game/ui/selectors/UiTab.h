#pragma once

#include "framework/ui/windows/WindowListeners.h"
#include "game/ui/selectors/UiContextSelector.h"

namespace Corvane::Engine {
class Button;
class UiImage;
}

namespace Corvane::Project {

class StyledText;

/// A context that a tab can stand for.
class IUiTabContext {
public:
    virtual ~IUiTabContext() = default;
    virtual bool IsLocked() const = 0;
};

/// One numbered tab of a row. A locked one still reports its clicks.
class UiTab final : public Component {
public:
    enum class Edge { None, Left, Right };

    static void Reflect(TypeBuilder<UiTab>& type);

    /// Tab 0 reads "1".
    void Initialize(int tabIndex, bool locked);
    /// Shows the other edges.
    void HideEdge(Edge edge);
    void ToggleSelected(bool selected);
    void DispatchButtonClickEvent() { ButtonClickEvent.Dispatch(index); }

    SafeEvent<int> ButtonClickEvent;

private:
    void OnCreate() override;

    Ref<UiImage> selectedImage, leftEdge, rightEdge;
    Ref<StyledText> numberText;
    Ref<SceneObject> lockedVisuals, unlockedVisuals;
    Ref<Button> button;
    int index = 0;
};

/// The part of `UiTabIndicator` that doesn't depend on the kind of context.
class UiTabIndicatorBase : public Component, public IOnWindowInitialized {
public:
    static void Reflect(TypeBuilder<UiTabIndicatorBase>& type);

    void OnWindowInitialized(Ref<Window> window) override;
    void PopulateTabs();
    void ClearTabs();

protected:
    virtual void PopulateSelectorInstance() = 0;
    virtual Ref<IUiIndexSelector> Selector() const = 0;
    virtual bool IsLocked(int index) const = 0;
    /// Usually `tabSelector->SelectContext(index)`.
    virtual void OnUiTabClicked(int index) {}
    void OnDestroy() override { ClearTabs(); }

    Ref<SceneObject> tabSelectorContainer;

private:
    void OnSelectablesChanged();
    void OnSelectedIndex(int index);

    Ref<UiTab> tabTemplate;
    std::vector<Ref<UiTab>> selectableTabs;
    int currentIndex = 0;
};

/// A tab for each context of the selector on `tabSelectorContainer`. `TContext` is an `IUiTabContext`.
template <class TContext> class UiTabIndicator : public UiTabIndicatorBase {
protected:
    void PopulateSelectorInstance() override {
        tabSelector = tabSelectorContainer->GetComponent<IUiContextSelector<TContext>>();
    }

    Ref<IUiContextSelector<TContext>> tabSelector;

private:
    Ref<IUiIndexSelector> Selector() const final { return tabSelector; }
    bool IsLocked(int index) const final { return tabSelector->GetSelectables()[index]->IsLocked(); }
};

}
