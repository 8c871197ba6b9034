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
    NetworkEventTypes::Add<KickedEvent>("Corvane.Project.Networking.KickedEvent");
    NetworkEventTypes::Add<PlayerEventData>("Corvane.Project.Networking.PlayerEventData");
    Types::Add<AssignSequenceEvent>();
    NetworkEventTypes::Add<AssignSequenceEvent>("Corvane.Project.Networking.AssignSequenceEvent");
    Types::Add<MultiplayerGateKeeper, RequestJoinEvent, RequestJoinResponseEvent>();
    NetworkEventTypes::Add<RequestJoinEvent>(
        "Corvane.Project.Networking.Management.MultiplayerGateKeeper+RequestJoinEvent");
    NetworkEventTypes::Add<RequestJoinResponseEvent>(
        "Corvane.Project.Networking.Management.MultiplayerGateKeeper+RequestJoinResponseEvent");
    const std::string properties = "Corvane.Project.Networking.Skein.SkeinCustomProperties+";
    NetworkEventTypes::Add<PropertyUpdatedEvent>(properties + "PropertyUpdatedEvent");
    NetworkEventTypes::Add<DeletePropertyEvent>(properties + "DeletePropertyEvent");
    NetworkEventTypes::Add<RequestUpdateEvent>(properties + "RequestUpdateEvent");
    NetworkEventTypes::Add<RequestUpdateResponseEvent>(properties + "RequestUpdateResponseEvent");
    using namespace StateTrackerEvents;
    Types::Add<MultiplayerStateTracker, EnterStateEvent, ReadyStateEvent, DoTransitionEvent, RequestStateEvent>();
    const std::string tracker = "Corvane.Project.Networking.Management.MultiplayerStateTracker+";
    NetworkEventTypes::Add<EnterStateEvent>(tracker + "EnterStateEvent");
    NetworkEventTypes::Add<ReadyStateEvent>(tracker + "ReadyStateEvent");
    NetworkEventTypes::Add<DoTransitionEvent>(tracker + "DoTransitionEvent");
    NetworkEventTypes::Add<RequestStateEvent>(tracker + "RequestStateEvent");
    Types::Add<GameDataSyncer::StartSyncEvent, GameDataSyncer::SyncReceivedEvent, GameDataSyncer::SyncFinishedEvent>();
    const std::string syncer = "Corvane.Project.Networking.GameDataSyncer+";
    NetworkEventTypes::Add<GameDataSyncer::StartSyncEvent>(syncer + "StartSyncEvent");
    NetworkEventTypes::Add<GameDataSyncer::SyncReceivedEvent>(syncer + "SyncReceivedEvent");
    NetworkEventTypes::Add<GameDataSyncer::SyncFinishedEvent>(syncer + "SyncFinishedEvent");
}

}
