/*
 * Fills the type registry with shared parts of mini-games in one straight run of calls, without
 * branches or state of its own. A config that has a collection is listed beside it, as JointConfig
 * is with JointConfigs, so the two are registered together. A new type of this kind needs an entry
 * here and the header that defines it.
 */
#include "game/minigames/core/GameplayTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/conveyor/ConveyorBelt.h"
#include "game/minigames/core/physics/JointConfig.h"
#include "game/minigames/core/physics/PhysicsBody.h"
#include "game/minigames/core/physics/PhysicsConfig.h"
#include "game/minigames/core/physics/SkinnedCollisionHelper.h"
#include "game/minigames/core/placement/PlacementObject.h"
#include "game/minigames/core/splines/AkimaSpline2D.h"
#include "game/minigames/core/turntable/LazySusan.h"
#include "game/minigames/core/turntable/LazySusanNoPhysics.h"

namespace Corvane::Project {

void RegisterGameplayTypes() {
    Types::Add<PhysicsConfig, PhysicsConfigs, PhysicsSceneConfig, PhysicsSceneConfigs, PhysicsSceneConfigOverride,
               PhysicsBody, IgnoreCollisionSetter, SkinnedCollisionHelper>();
    Types::Add<JointConfig, JointConfigs, CustomJointBehaviour, StickinessConfig, StickinessConfigs>();
    Types::Add<InteractionController, PlacementObject, LazySusan, LazySusanStick, ConveyorBelt, ConveyorBeltSegment,
               AkimaSpline2D>();
    Types::Add<LazySusanNoPhysics>();
}

}
