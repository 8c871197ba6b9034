/*
 * Puts the step windows, their visualizers and the network events into the type registry in a
 * single call.
 */
#include "game/multiplayer/steps/StepTypes.h"

#include "engine/core/Reflection.h"
#include "game/multiplayer/postsession/MpPostSessionWindow.h"
#include "game/multiplayer/session/ReconnectCurrentIndexEvent.h"
#include "game/multiplayer/steps/StepScreens.h"
#include "game/multiplayer/steps/StepStates.h"
#include "net/NetworkEvents.h"

namespace Corvane::Project {

void RegisterMultiplayerStepTypes() {
    Types::Add<MpWaitingRoomWindow, WaitingRoomPlayerVisualizer, WaitingRoomPlayerReadyVisualizer,
               MpAllowReconnectWindow, MpReconnectWindow, MpPostGameWindow>();
    Types::Add<MpPostSessionWindow, PlayerCakeVisualizer>();
    // Nested events are listed under their own names: adding `StartGameEvent` does not involve
    // `MpInGameState`, which is absent from these lists.
    Types::Add<MpInGameState::StartGameEvent, ReconnectCurrentIndexEvent, NotifyNewChallengeEvent>();
    Types::Add<NotifyLeftGameEvent, SyncStepDataEvent::StepData, SyncStepDataEvent>();
}

}
