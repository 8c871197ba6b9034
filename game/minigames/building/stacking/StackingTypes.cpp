/*
 * Enters the stacking game's configs, scene components, saved record, window and baking goals in
 * the type registry with one call. The order of the lists carries no logic here, but a new
 * reflected stacking type needs a place in one of them.
 */
#include "game/minigames/building/stacking/StackingTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/building/stacking/StackingCakesMiniGame.h"
#include "game/minigames/building/stacking/StackingGoals.h"
#include "game/minigames/building/stacking/StackingMiniGameWindow.h"

namespace Corvane::Project {

void RegisterStackingTypes() {
    Types::Add<LayerDropConfig, LayerDropConfigs, LayerDropAnimationConfig, LayerDropAnimationConfigs>();
    Types::Add<LayerPhysicsConfig, LayerPhysicsConfigs, StackingCakesMiniGameConfig, StackingCakesConfigOverride>();
    Types::Add<StackingCakesMiniGame, StackingDropController, StackingLayer, StackingButterCreamLayer,
               StackAnchorRoot>();
    Types::Add<StackingRecord, StackingResultGroup, StackingMiniGameWindow>();
    Types::Add<StackingDropResultBakingGoalConfig, StackingButtercreamResultBakingGoalConfig>();
}

}
