/*
 * Hands the windows, visualizers, providers and events of the multiplayer screens to the
 * reflection registry in a single function.
 */
#include "game/multiplayer/entry/EntryTypes.h"

#include "engine/core/Reflection.h"
#include "game/multiplayer/entry/EntryScreens.h"
#include "game/multiplayer/entry/ModeSelection.h"
#include "game/multiplayer/lobby/FreeformSelection.h"
#include "game/multiplayer/lobby/LobbyStates.h"
#include "game/multiplayer/lobby/LobbyWindow.h"
#include "game/multiplayer/lobby/PlayerLists.h"

namespace Corvane::Project {

// Works purely by its effect on Types, with one call per group: entry windows, mode selection,
// lobby, player lists, freeform selection, then events. A new type has to be named in one of these
// lists to be registered here.
void RegisterMultiplayerEntryTypes() {
    // EntryScreens.h gives each of these three a static Reflect; their contexts have none and are
    // not listed.
    Types::Add<MultiplayerWindow, MpHostGameWindow, MpJoinGameWindow>();
    Types::Add<ModeSelectionWindow, ModeSelectionList, ModeSelectionButtonRootVisualizer, ModeSelectionButtonVisualizer,
               FreeformModeButtonLockIcon, GameModeRootDataVisualizer, GameModeTitleVisualizer,
               GameModeDescriptionVisualizer, GameModeButton>();
    Types::Add<MpLobbyWindow, LobbyCountDownGui, RoomCodeLabel, RoomCodeLabelDescriptionAligner,
               LobbyPlayerAvatarVisualizer, PlayerAppFocusVisualizer, PropertyUpdatedPlayerVisualizer>();
    Types::Add<SelectablePlayerListVisualizer, SelectablePlayerRootVisualizer, SelectablePlayerSelectionHandler,
               PlayerSelectedVisualizer, LobbyPlayerReadyProvider, WaitingRoomPlayerReadyProvider,
               PlayerStatusVisualizer>();
    Types::Add<MpFreeformSelectionWindow, FreeformThemeRootDataVisualizer, FreeformThemeTitleVisualizer>();
    Types::Add<FreeformSelectionChangedEvent, FreeformSelectionConfirmedEvent>();
    Types::Add<StartCountdownEvent, RequestFreeformSelectionEvent>();
    const std::string lobby = "Corvane.Project.StateMachines.Main.MpLobbyState+";
}

}
