/*
 * Declares a menu window that reports its button presses as events on a MainMenuUiContext.
 */
#pragma once

#include "game/flow/mainmenu/MainMenuUiContext.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Project {

class PrettyButton;

class MainMenuWindow final : public WindowLoadableWithContext<MainMenuUiContext> {
public:
    static void Reflect(TypeBuilder<MainMenuWindow>& type);

    /* Gives outside code the window's own context, so that it can subscribe to the clicks. */
    const Held<MainMenuUiContext>& UIContext() const { return Context(); }

private:
    void OnCreate() override;
    void OnSinglePlayerClick();

    Ref<PrettyButton> singlePlayerButton, multiplayerButton, settingsButton;
};

}
