/*
 * Declares a click handler that takes pointer clicks and submits down one path. Subclasses change
 * the reaction by overriding ProcessPointerClick, while the checks around it stay final.
 */
#pragma once

#include "engine/ui/controls/Button.h"
#include "framework/core/events/SafeEvent.h"
#include "framework/ui/windows/WindowListeners.h"

namespace Corvane::Project {

/// Passes on clicks, except from its window's hide until it is shown again, and while one is being handled.
class ButtonHandler : public Component,
                      public IPointerClickHandler,
                      public ISubmitHandler,
                      public IOnWindowInitialized,
                      public IOnWindowShown,
                      public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<ButtonHandler>& type);

    bool CanHandleClick() const;

    void OnPointerClick(const PointerEventData& event) final { OnSubmit(event); }
    void OnSubmit(const UiEventData& event) final;
    // Looks again because the window may be initialized before OnCreate has run; a button already
    // found is kept.
    void OnWindowInitialized(Ref<Window>) override { FindButton(); }
    void OnWindowShown() final;
    void OnWindowHide() final { isWindowHidden = true; }

    SafeEvent<Ref<ButtonHandler>> OnClickEvent;

protected:
    void OnCreate() override;
    virtual void ProcessPointerClick(const UiEventData&) { OnClickEvent.Dispatch(this); }

private:
    void FindButton();

    Ref<Button> button;
    // Starts false, so clicks are refused until OnCreate or the window's show opens the handler.
    bool canBeClicked = false;
    // Separate from canBeClicked, so finishing a click that hid the window does not reopen the
    // handler.
    bool isWindowHidden = false;
};

}
