/*
 * Makes the types of the engine, the framework and the game known to the application, by calling
 * one registration function after another in a fixed sequence. The engine and framework go first,
 * then the game's screens, mini-games and flow, and last the multiplayer modules with their
 * messages. The functions come from the headers included here and pass nothing to each other in
 * this list. It has to be complete before StartGame loads the splash scene, since loading that
 * scene needs the types.
 */
#include "game/Modules.h"

#include "app/AppTypes.h"
#include "engine/core/Reflection.h"
#include "framework/assets/AssetsTypes.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "game/distractions/kinds/DistractionKinds.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/PlaceTypes.h"
#include "game/hud/HudTypes.h"
#include "game/minigames/building/assembly/AssemblyTypes.h"
#include "game/minigames/building/etch/EtchTypes.h"
#include "game/minigames/building/flicking/FlickingTypes.h"
#include "game/minigames/building/stacking/StackingTypes.h"
#include "game/minigames/core/GameplayTypes.h"
#include "game/minigames/core/MiniGameCoreTypes.h"
#include "game/minigames/core/cakes/CakeTypes.h"
#include "game/minigames/decorating/DecoratingTypes.h"
#include "game/minigames/decorating/avatar/AvatarCreationTypes.h"
#include "game/minigames/decorating/cookie/CookieDecorationTypes.h"
#include "game/minigames/decorating/fondant/FondantTypes.h"
#include "game/minigames/mixing/MixingTypes.h"
#include "game/minigames/mixing/dunk/DunkTypes.h"
#include "game/minigames/painting/PaintingTypes.h"
#include "game/minigames/painting/cutting/CuttingTypes.h"
#include "game/minigames/painting/stencil/StencilTypes.h"
#include "game/minigames/shaping/connecting/ConnectingTypes.h"
#include "game/minigames/shaping/modelling/ModelingTypes.h"
#include "game/minigames/shaping/sculpting/SculptingTypes.h"
#include "game/multiplayer/GameMessages.h"
#include "game/multiplayer/MultiplayerScreensTypes.h"
#include "game/multiplayer/distractions/DistractionTypes.h"
#include "game/multiplayer/entry/EntryTypes.h"
#include "game/multiplayer/judging/JudgingTypes.h"
#include "game/multiplayer/session/SessionTypes.h"
#include "game/multiplayer/steps/StepTypes.h"
#include "game/narrative/NarrativeTypes.h"
#include "game/ui/UiKitTypes.h"
#include "game/ui/animation/UiAnimationTypes.h"
#include "game/ui/windows/WindowTypes.h"
#include "net/NetworkTypes.h"
#include "presentation/audio/GameAudioTypes.h"
#include "presentation/cameras/CameraTypes.h"
#include "presentation/snapshots/SnapshotTypes.h"
#include "presentation/visuals/VisualsTypes.h"

namespace Corvane::Project {

// A new module needs both its include and its call here. Forgetting the call still compiles, so
// the gap shows only at run time, when something needs one of the missing types.
void RegisterModules() {
    // Engine and framework
    RegisterEngineAndFrameworkTypes();
    RegisterFrameworkUiTypes();

    // Game
    RegisterWindowTypes();
    // These calls give no sign of which module leans on another, so keep their order unless the
    // registration functions themselves show that it is free.
    RegisterVisualsTypes();
    RegisterGameAudioTypes();
    RegisterUiKitTypes();
    RegisterHudTypes();
    RegisterNarrativeTypes();
    RegisterUiAnimationTypes();
    RegisterCameraTypes();
    RegisterSnapshotTypes();
    RegisterMixingTypes();
    RegisterMixingDunkTypes();
    RegisterAppTypes();
    // Nothing in this list depends on a setting or on the platform. The network and multiplayer
    // types are registered even for a player who stays offline, so entering multiplayer later
    // needs no registration step of its own.
    RegisterNetworkTypes();
    RegisterMultiplayerSessionTypes();
    RegisterMiniGameCoreTypes();
    RegisterGameplayTypes();
    RegisterDecoratingTypes();
    RegisterAssemblyTypes();
    RegisterPlaceTypes();
    RegisterFlowTypes();
    RegisterCakeTypes();
    RegisterPaintingTypes();
    RegisterStackingTypes();
    RegisterEtchTypes();
    RegisterFlickingTypes();
    RegisterSculptingTypes();
    RegisterConnectingTypes();
    RegisterModelingTypes();
    RegisterCuttingTypes();
    RegisterFondantTypes();
    RegisterStencilTypes();
    RegisterCookieDecorationTypes();

    // Multiplayer: the menu to the lobby
    RegisterMultiplayerEntryTypes();
    // Multiplayer's avatars, reveals and states
    RegisterAvatarCreationTypes();
    RegisterMultiplayerScreensTypes();

    // Multiplayer steps and the post-session
    RegisterMultiplayerStepTypes();

    // Multiplayer's votes, scores, reactions and results
    RegisterJudgingTypes();

    // The kinds of distraction
    RegisterDistractionKindTypes();

    // Distraction turns
    RegisterDistractionTypes();

    // The table of game messages
    RegisterGameMessages();
}

}
