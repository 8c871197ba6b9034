#include "net/NetworkTypes.h"

#include "engine/core/Reflection.h"
#include "net/OfflineNetworkSystem.h"
#include "net/Region.h"

namespace Corvane::Project {

void RegisterNetworkTypes() {
    Types::Add<OfflineNetworkSystem, Region, Regions>();
}

}
