/*
 * Carries the main menu's button presses as three events, so that listeners can subscribe to them
 * without knowing the window or its buttons.
 */
#pragma once

#include "engine/core/Ref.h"
#include "framework/core/events/SafeEvent.h"

namespace Corvane::Project {

/// Which of the main menu's buttons was pressed.
struct MainMenuUiContext final : Object {
    void DispatchSinglePlayerClick() { SinglePlayerClick.Dispatch(); }
    void DispatchMultiplayerClick() { MultiplayerClick.Dispatch(); }
    void DispatchSettingsClick() { SettingsClick.Dispatch(); }

    SafeEvent<> SinglePlayerClick, MultiplayerClick, SettingsClick;
};

}
