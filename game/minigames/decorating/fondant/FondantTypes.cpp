/*
 * Adds the fondant game, its window, its goal config and its data types to the type registry in
 * one call; a new reflected type of this game belongs in these lists too.
 */
#include "game/minigames/decorating/fondant/FondantTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/decorating/fondant/FondantDecorationMiniGame.h"
#include "game/minigames/decorating/fondant/FondantGoals.h"

namespace Corvane::Project {

void RegisterFondantTypes() {
    Types::Add<FondantDecorationStepConfig, FondantDecorationMiniGameConfig, FondantDecorationConfigOverride,
               FondantDecorationRecord, FondantDecorationSlot, FondantDecorationTweenSettings>();
    Types::Add<FondantDecorationMiniGame, FondantDecorationMiniGameWindow,
               FondantDecorationRemainingBakingGoalConfig>();
}

}
