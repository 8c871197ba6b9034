/*
 * Registers the types that mini-games have in common, from the game controllers and sequence
 * configs to the ids by which objects are found. It also covers prompts, gestures, the world map,
 * dialogue and distractions, which is why headers from outside the core are included. There are no
 * conditions, so one call registers the whole set.
 */
#include "game/minigames/core/MiniGameCoreTypes.h"

#include "engine/core/Reflection.h"
#include "game/distractions/DistractionConfig.h"
#include "game/flow/rewards/SinglePlayerRewardConfig.h"
#include "game/flow/worldmap/WorldMapController.h"
#include "game/hud/feedback/GamePrompt.h"
#include "game/hud/feedback/HandGesture.h"
#include "game/minigames/core/cakes/CakeConfig.h"
#include "game/minigames/core/configs/GameModeConfig.h"
#include "game/minigames/core/configs/MiniGameConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/goals/BakingGoalConfig.h"
#include "game/minigames/core/references/Identifiable.h"
#include "game/minigames/core/session/GameController.h"
#include "game/minigames/core/session/LinkedPlayableDirector.h"
#include "game/minigames/core/session/PreGameController.h"
#include "game/minigames/core/storage/MiniGameResourceGenerator.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/narrative/DialogueConfig.h"

namespace Corvane::Project {

void RegisterMiniGameCoreTypes() {
    Types::Add<GameController, PreGameController, PreGameSequenceSkip, LinkedPlayableDirector>();
    Types::Add<MiniGameConfigs, MiniGameSequenceConfigs, ClassicSequenceConfig, FreeformSequenceConfig>();
    Types::Add<GameModeConfig, GameModeConfigs, FreeformThemeConfig, FreeformThemeConfigs, CakeConfig, CakeConfigs>();
    // Goals stand here as a collection without a concrete goal. Those are registered by their own
    // module, as RegisterStackingTypes does with its two.
    Types::Add<BakingGoalConfigs, MiniGameResourceGenerators, GameObjectMiniGameResourceGenerator>();
    Types::Add<ReferenceId, ReferenceIds, IdentifiableObject, ReferenceableObject, ManuallySetIdentifiableGuid>();

    // Prompts and gestures follow one pattern: an id, a config, a collection of each, and a
    // reference. A type left out of its row would stay unregistered.
    Types::Add<PromptId, PromptIds, GamePromptConfig, GamePromptConfigs, GamePromptReference>();
    Types::Add<GestureId, GestureIds, HandGestureConfig, HandGestureConfigs, HandGestureReference>();
    Types::Add<CountryConfig, CountryConfigs, WorldMapController, SinglePlayerRewardConfig,
               SinglePlayerRewardConfigs>();
    Types::Add<DialogueConfig, AdvancedDialogConfig, DialogueConfigs, ActorConfig, ActorConfigs>();
    Types::Add<OverlayID, OverlayIDs, InputBlockerID, InputBlockerIDs>();
    Types::Add<DistractionConfig, DistractionConfigs, MultiplayerSessionTracker>();
}

}
