/*
 * Registers the flicking game's configs, components, minigame and window with the reflection
 * system in one call. Its includes bring in the headers that declare them, which keeps those
 * dependencies out of the header that callers use.
 */
#include "game/minigames/building/flicking/FlickingTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/building/flicking/FlickingAssemblyBezierLineRenderer.h"
#include "game/minigames/building/flicking/FlickingAssemblyMiniGame.h"
#include "game/minigames/building/flicking/FlickingAssemblyWindow.h"
#include "game/minigames/building/flicking/ItemFlickController.h"
#include "game/minigames/building/flicking/MysteryFlick.h"

namespace Corvane::Project {

void RegisterFlickingTypes() {
    Types::Add<ItemFlickRangeCube, ItemFlickControllerConfig, FlickingAssemblyStepConfig>();
    Types::Add<ItemFlickObject, ItemFlickSlot, ItemFlickController, ItemFlickGhost,
               FlickingAssemblyBezierLineRenderer>();
    Types::Add<FlickingAssemblyMiniGame, FlickingAssemblyMiniGameConfig, FlickingAssemblyConfigOverride,
               FlickingAssemblyMiniGameWindow>();
    Types::Add<MysteryFlickHideProbabilityConfig, MysteryFlickHideProbabilityStepConfig,
               FlickingAssemblyMysteryFlickConfig>();
    // The mystery flick's config is registered twice: above as a reflected type, and here as the
    // config that belongs to its distraction.
    DistractionKinds::Add<FlickingAssemblyMysteryFlickConfig, FlickingAssemblyMysteryFlick>();
}

}
