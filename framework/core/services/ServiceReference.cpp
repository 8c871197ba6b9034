/*
 * Holds one list of clearer functions, added as handle caches are first made, and calls them all
 * with a service, or with null to clear every one.
 */
#include "framework/core/services/ServiceReference.h"

namespace Corvane::Framework {
namespace {

AppStatic<std::vector<void (*)(const Ref<Object>&)>> clearers;

}

void ServiceHandles::ClearCache() {
    ClearCacheFor(nullptr);
}

void ServiceHandles::ClearCacheFor(const Ref<Object>& service) {
    for (const Clearer clearer : *clearers) clearer(service);
}

void ServiceHandles::Add(Clearer clearer) {
    clearers->push_back(clearer);
}

}
