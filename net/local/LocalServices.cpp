/*
 * Serves local simulation mode, where lag simulation only logs a warning and analytics facts come
 * from the current network system and the provider's own region.
 */
#include "net/local/LocalServices.h"

#include "engine/core/Log.h"
#include "game/Svc.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {

void LocalLagSimulator::Refuse() {
    Log::Warning("Lag simulation is not supported in Local Simulation mode");
}

INetworkAnalyticsDataProvider::NetworkFacts LocalAnalyticsDataProvider::NetworkAnalyticsFacts() const {
    NetworkFacts facts;
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    facts.isConnected = network && network->IsConnected();
    if (const auto lobby = network ? network->CurrentLobby() : nullptr)
        facts.playerCount = int(lobby->KnownPlayers().size());
    facts.region = NetworkRegion();
    // The traffic figures are not filled in here and keep their defaults.
    return facts;
}

}
