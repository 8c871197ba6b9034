/*
 * Builds one snapshot of network facts, taking the connection and player count from the network
 * service, and the region and traffic from the provider passed in.
 */
#include "net/NetworkAnalytics.h"

#include "net/INetworkSystem.h"
#include "net/Svc.h"

namespace Corvane::Project {

INetworkAnalyticsDataProvider::NetworkFacts CurrentNetworkFacts(const INetworkAnalyticsDataProvider& provider) {
    INetworkAnalyticsDataProvider::NetworkFacts facts;
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    facts.isConnected = network && network->IsConnected();
    // Without a network system or a current lobby, playerCount keeps its default.
    if (const auto lobby = network ? network->CurrentLobby() : nullptr)
        facts.playerCount = int(lobby->KnownPlayers().size());
    facts.region = provider.NetworkRegion();
    facts.sessionTraffic = {provider.SessionBytesReceived(), provider.SessionBytesSent()};
    facts.miniGameTraffic = {provider.CurrentMiniGameBytesReceived(), provider.CurrentMiniGameBytesSent()};
    return facts;
}

}
