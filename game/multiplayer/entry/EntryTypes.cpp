#include "game/multiplayer/entry/EntryTypes.h"

#include "engine/core/Reflection.h"
#include "game/multiplayer/entry/EntryScreens.h"
#include "game/multiplayer/entry/ModeSelection.h"

namespace Corvane::Project {

void RegisterMultiplayerEntryTypes() {
    Types::Add<MultiplayerWindow, MpHostGameWindow, MpJoinGameWindow>();
    Types::Add<ModeSelectionWindow, ModeSelectionList, ModeSelectionButtonRootVisualizer, ModeSelectionButtonVisualizer,
               FreeformModeButtonLockIcon, GameModeRootDataVisualizer, GameModeTitleVisualizer,
               GameModeDescriptionVisualizer, GameModeButton>();
}

}
