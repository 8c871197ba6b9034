/*
 * Registers the cookie game's configs, stored data, rebuilt cookie components, window and baking
 * goal config with the type registry. It is one plain function, so nothing is registered until it
 * is called.
 */
#include "game/minigames/decorating/cookie/CookieDecorationTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/decorating/cookie/CookieDecorationBakingGoals.h"
#include "game/minigames/decorating/cookie/CookieDecorationMiniGame.h"

namespace Corvane::Project {

void RegisterCookieDecorationTypes() {
    Types::Add<CookieDecorationStepConfig, CookieDecorationMiniGameConfig, CookieDecorationConfigOverride>();
    Types::Add<CookieDecorationResultData, CookieDecorationRecord, GeneratedCookie, GeneratedAssemblyCookie>();
    Types::Add<CookieDecorationMiniGame, CookieDecorationMiniGameWindow, Modeller2DAreaBakingGoalConfig>();
}

}
