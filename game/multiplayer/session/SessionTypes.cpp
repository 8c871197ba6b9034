/*
 * One function installs the player sequences behind their interface and adds the multiplayer
 * services, with the events they exchange, to the type registry.
 */
#include "game/multiplayer/session/SessionTypes.h"

#include "engine/core/Reflection.h"
#include "game/multiplayer/local/LocalNetworkSystem.h"
#include "game/multiplayer/local/LocalServices.h"
#include "game/multiplayer/session/GameDataSyncer.h"
#include "game/multiplayer/session/MultiplayerGateKeeper.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "game/multiplayer/session/PlayerSequences.h"
#include "game/multiplayer/session/SkeinAnalyticsDataProvider.h"

namespace Corvane::Project {

void RegisterMultiplayerSessionTypes() {
    // Ownership passes to the interface with the unique_ptr, so the object outlives this call.
    IPlayerSequences::Install(std::make_unique<PlayerSequences>());
    Types::Add<LocalNetworkSystem, SkeinAnalyticsDataProvider, LocalLagSimulator, LocalAnalyticsDataProvider>();
    Types::Add<MultiplayerGateKeeper, RequestJoinEvent, RequestJoinResponseEvent>();
    using namespace StateTrackerEvents;
    // The event names resolve through the using directive above, which has to stay ahead of this
    // call.
    Types::Add<MultiplayerStateTracker, EnterStateEvent, ReadyStateEvent, StillInStateEvent, DoTransitionEvent,
               RequestStateEvent>();
    Types::Add<GameDataSyncer::StartSyncEvent, GameDataSyncer::SyncReceivedEvent, GameDataSyncer::SyncFinishedEvent>();
}

}
