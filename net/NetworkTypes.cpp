/*
 * Registers the network's reflected types and then its rows of message rules, all in one call that
 * the game's own message rows should follow. Repeating the call adds no second message row, since
 * NetworkEventTypes ignores a class it already has.
 */
#include "net/NetworkTypes.h"

#include "engine/core/Reflection.h"
#include "net/NetworkEvents.h"
#include "net/NetworkMessages.h"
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
    Types::Add<AssignSequenceEvent>();
    // The network's rows of the table of game messages, before the game's.
    RegisterNetworkMessages();
}

}
