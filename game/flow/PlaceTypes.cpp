/*
 * Registers with the reflection system the types that belong to the game's places, from the main
 * menu to the country kitchen. It only names them; `ChallengeSelectCake` and
 * `ChallengeSelectCakes`, for example, describe their fields in their own `Reflect`.
 */
#include "game/flow/PlaceTypes.h"

#include "engine/core/Reflection.h"
#include "game/flow/challengeselect/ChallengeSelectCakes.h"
#include "game/flow/challengeselect/ChallengeSelectCamera.h"
#include "game/flow/kitchen/CountryKitchen.h"
#include "game/flow/mainmenu/MainMenuCinematics.h"
#include "game/flow/mainmenu/MainMenuWindow.h"
#include "game/flow/worldmap/CountryDoors.h"
#include "game/flow/worldmap/SpWorldMapWindow.h"
#include "game/multiplayer/judging/reveal/RevealCake.h"
#include "game/multiplayer/judging/reveal/RevealCamera.h"
#include "game/multiplayer/judging/reveal/RevealEffects.h"
#include "game/multiplayer/judging/reveal/RevealService.h"
#include "game/multiplayer/judging/reveal/RevealSetupReplacer.h"

namespace Corvane::Project {

void RegisterPlaceTypes() {
    Types::Add<MainMenuWindow, MainMenuCinematics>();
    Types::Add<CountryDoor, CountryDoors, SpWorldMapWindow, ButtonCountrySelector, CountryTabIndicator,
               CountryVisualizer, WorldMapPlayButton>();
    // `ChallengeSelectCake` is declared through the header of `ChallengeSelectCakes`, which
    // includes its own. Its interface `IChallengeSelectCake` is not a component and has no entry.
    Types::Add<ChallengeSelectCake, ChallengeSelectCakes, ChallengeSelectCamera, ChallengeSelectIntroSkip>();
    Types::Add<RevealService, RevealCake, RevealCamera, RevealCameraWeightController, SpRevealSetupReplacer,
               RevealDecorationEffectDispatcher, RevealDisplayScaler>();
    Types::Add<CountryKitchen>();
}

}
