#include "net/NetworkTypes.h"

#include "engine/core/Reflection.h"
#include "game/multiplayer/session/GameDataSyncer.h"
#include "game/multiplayer/session/MultiplayerGateKeeper.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "net/NetworkEvents.h"
#include "net/NetworkSystemEnabler.h"
#include "net/OfflineNetworkSystem.h"
#include "net/Region.h"
#include "net/local/LocalNetworkSystem.h"
#include "net/local/LocalServices.h"
#include "net/skein/SkeinAnalyticsDataProvider.h"
#include "net/skein/SkeinLagSimulator.h"
#include "net/skein/SkeinNetworkSystem.h"

namespace Corvane::Project {

void RegisterNetworkTypes() {
    Types::Add<OfflineNetworkSystem, LocalNetworkSystem, SkeinNetworkSystem, SkeinLagSimulator, Region, Regions>();
    Types::Add<NetworkSystemEnabler>();
    Types::Add<SkeinAnalyticsDataProvider, LocalLagSimulator, LocalAnalyticsDataProvider>();
    Types::Add<KickedEvent, PlayerEventData, PlayerPropertyValue, PropertyUpdatedEvent, DeletePropertyEvent,
               RequestUpdateEvent, RequestUpdateResponseEvent>();
    Types::Add<AssignSequenceEvent>();
    Types::Add<MultiplayerGateKeeper, RequestJoinEvent, RequestJoinResponseEvent>();
    using namespace StateTrackerEvents;
    Types::Add<MultiplayerStateTracker, EnterStateEvent, ReadyStateEvent, DoTransitionEvent, RequestStateEvent>();
    Types::Add<GameDataSyncer::StartSyncEvent, GameDataSyncer::SyncReceivedEvent, GameDataSyncer::SyncFinishedEvent>();
}

}
