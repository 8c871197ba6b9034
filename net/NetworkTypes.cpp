#include "net/NetworkTypes.h"

#include "engine/core/Reflection.h"
#include "net/NetworkEvents.h"
#include "net/NetworkSystemEnabler.h"
#include "net/OfflineNetworkSystem.h"
#include "net/Region.h"
#include "net/skein/SkeinLagSimulator.h"
#include "net/skein/SkeinNetworkSystem.h"

namespace Corvane::Project {

void RegisterNetworkTypes() {
    Types::Add<OfflineNetworkSystem, SkeinNetworkSystem, SkeinLagSimulator, Region, Regions>();
    Types::Add<NetworkSystemEnabler>();
    Types::Add<KickedEvent, PlayerEventData, PlayerPropertyValue, PropertyUpdatedEvent, DeletePropertyEvent,
               RequestUpdateEvent, RequestUpdateResponseEvent>();
    NetworkEventTypes::Add<KickedEvent>("Corvane.Project.Networking.KickedEvent");
    NetworkEventTypes::Add<PlayerEventData>("Corvane.Project.Networking.PlayerEventData");
    Types::Add<AssignSequenceEvent>();
    NetworkEventTypes::Add<AssignSequenceEvent>("Corvane.Project.Networking.AssignSequenceEvent");
    const std::string properties = "Corvane.Project.Networking.Skein.SkeinCustomProperties+";
    NetworkEventTypes::Add<PropertyUpdatedEvent>(properties + "PropertyUpdatedEvent");
    NetworkEventTypes::Add<DeletePropertyEvent>(properties + "DeletePropertyEvent");
    NetworkEventTypes::Add<RequestUpdateEvent>(properties + "RequestUpdateEvent");
    NetworkEventTypes::Add<RequestUpdateResponseEvent>(properties + "RequestUpdateResponseEvent");
}

}
