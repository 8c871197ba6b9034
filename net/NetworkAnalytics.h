#pragma once

#include "app/reports/AnalyticsSources.h"

namespace Corvane::Project {

/// What a traffic provider tells analytics: the network system's connection and room, and the provider's figures.
INetworkAnalyticsDataProvider::NetworkFacts CurrentNetworkFacts(const INetworkAnalyticsDataProvider& provider);

}
