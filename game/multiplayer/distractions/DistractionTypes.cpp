/*
 * Registers the types of the distraction turn with the reflection system, in groups: services,
 * network events, windows, notices and visualizers.
 */
#include "game/multiplayer/distractions/DistractionTypes.h"

#include "engine/core/Reflection.h"
#include "game/multiplayer/distractions/DistractionProtocol.h"
#include "game/multiplayer/distractions/DistractionProviders.h"
#include "game/multiplayer/distractions/DistractionScreens.h"

namespace Corvane::Project {

void RegisterDistractionTypes() {
    using Manager = MultiplayerDistractionManager;
    Types::Add<Manager, MultiplayerDistractionTracker, DistractionProvider, DistractionTargetProvider>();
    Types::Add<Manager::AssignDistractionEvent, Manager::AcceptDistractionEvent, Manager::RejectDistractionEvent>();

    // The base of the notices is registered along with the plain windows, because each notice's
    // Reflect names it as its base.
    Types::Add<MpDistractionConfirmWindow, MpDistractionAppearWindow, MpDistractionTargetWindow,
               MpDistractionUsedBaseWindow>();
    // A notice added with the macro in DistractionScreens.h belongs in this list too.
    Types::Add<MpDistractionRejectedWindow, MpDistractionGivenToEveryoneWindow, MpDistractionGivenToPlayerWindow,
               MpDistractionUsedOnEveryoneWindow, MpDistractionUsedOnPlayerWindow, MpDistractionUsedOnYouWindow>();
    Types::Add<DistractionConfigRootVisualizer, DistractionConfigDisplayNameVisualizer,
               DistractionConfigDisplayImageVisualizer>();
}

}
