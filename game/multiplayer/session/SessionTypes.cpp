#include "game/multiplayer/session/SessionTypes.h"

#include "engine/core/Reflection.h"
#include "game/multiplayer/local/LocalNetworkSystem.h"
#include "game/multiplayer/local/LocalServices.h"
#include "game/multiplayer/session/GameDataSyncer.h"
#include "game/multiplayer/session/MultiplayerGateKeeper.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "game/multiplayer/session/PlayerSequences.h"
#include "game/multiplayer/session/SkeinAnalyticsDataProvider.h"
#include "net/NetworkEvents.h"

namespace Corvane::Project {

void RegisterMultiplayerSessionTypes() {
    IPlayerSequences::Install(std::make_unique<PlayerSequences>());
    Types::Add<LocalNetworkSystem, SkeinAnalyticsDataProvider, LocalLagSimulator, LocalAnalyticsDataProvider>();
    Types::Add<MultiplayerGateKeeper, RequestJoinEvent, RequestJoinResponseEvent>();
    NetworkEventTypes::Add<RequestJoinEvent>(
        "Corvane.Project.Networking.Management.MultiplayerGateKeeper+RequestJoinEvent");
    NetworkEventTypes::Add<RequestJoinResponseEvent>(
        "Corvane.Project.Networking.Management.MultiplayerGateKeeper+RequestJoinResponseEvent");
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
