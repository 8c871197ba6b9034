/*
 * Adds the narrative service, the dialogue controllers and boxes, and the marker and arrow
 * components to the engine's type registry in one call.
 */
#include "game/narrative/NarrativeTypes.h"

#include "engine/core/Reflection.h"
#include "game/narrative/NarrativeService.h"
#include "game/narrative/box/ActorDialogBox.h"
#include "game/narrative/box/FtueControllers.h"
#include "game/narrative/box/NarrativeMarkers.h"

namespace Corvane::Project {

// DialogueUIControllerBase and ControlLedDialogUIController are not listed, as they serve here
// only as bases.
void RegisterNarrativeTypes() {
    Types::Add<NarrativeService, ActorDialogBox, GenericDialogUIController, AdvancedDialogUIController>();
    Types::Add<NarrativeInputBlockerBehaviour, NarrativeOverlayBehaviour, Spotlight, PointArrowUI>();
    Types::Add<FTUESinglePlayerIntroDialogUIController, FTUESinglePlayerChallengeDialogUIController>();
    Types::Add<FTUEMultiplayerIntroDialogUIController, FTUEMultiplayerShareCodeDialogUIController>();
    Types::Add<FTUEMultiplayerEnterCodeDialogUIController, FTUEMainMenuIntroDialogUIController>();
}

}
