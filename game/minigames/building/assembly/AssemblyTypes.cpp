/*
 * Registers the assembly game's types with the engine in one call. The conveyor sabotage is
 * registered twice over: its config as a type, and the config paired with the distraction class
 * that carries it out.
 */
#include "game/minigames/building/assembly/AssemblyTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/building/assembly/AssemblyBakingGoals.h"
#include "game/minigames/building/assembly/AssemblyMiniGame.h"
#include "game/minigames/building/assembly/AssemblyMiniGameWindow.h"
#include "game/minigames/building/assembly/ConveyorBeltSabotage.h"

namespace Corvane::Project {

void RegisterAssemblyTypes() {
    Types::Add<AssemblyMiniGame, AssemblyMiniGameConfig, AssemblyMiniGameConfigOverride, AssemblyMiniGameWindow,
               AssemblyItemCountBakingGoalConfig, AssemblyRequiredItemsBakingGoalConfig>();
    Types::Add<ConveyorBeltSabotageConfig>();
    DistractionKinds::Add<ConveyorBeltSabotageConfig, ConveyorBeltSabotageDistraction>();
}

}
