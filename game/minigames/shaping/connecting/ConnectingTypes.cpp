/*
 * Registers the connecting game's configs, stored results, scene components and window with the
 * reflection system in one call; a further reflected type of this game belongs in the same list.
 */
#include "game/minigames/shaping/connecting/ConnectingTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/shaping/connecting/ConnectingMiniGame.h"
#include "game/minigames/shaping/connecting/ConnectingSpawner.h"

namespace Corvane::Project {

void RegisterConnectingTypes() {
    Types::Add<ModelingConnectingStepConfig, ModelingConnectingMiniGameConfig, ModelingConnectingConfigOverride,
               ModelingConnectingResultData, ModelingConnectingRecord, GeneratedModel, ModelingConnectingResultGroup,
               ModelingConnectingSpawner, CollisionForwarder, ModelingConnectingDropParticle,
               ModelingConnectingRespawner, ModelingConnectingMiniGame, ModelingConnectingMiniGameWindow>();
}

}
