/*
 * Answers every attempt to change the simulated lag with a logged warning, and takes the analytics
 * facts from CurrentNetworkFacts.
 */
#include "game/multiplayer/local/LocalServices.h"

#include "engine/core/Log.h"
#include "net/NetworkAnalytics.h"

namespace Corvane::Project {

void LocalLagSimulator::Refuse() {
    Log::Warning("Lag simulation is not supported in Local Simulation mode");
}

INetworkAnalyticsDataProvider::NetworkFacts LocalAnalyticsDataProvider::NetworkAnalyticsFacts() const {
    return CurrentNetworkFacts(*this);
}

}
