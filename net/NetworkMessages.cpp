#include "net/NetworkMessages.h"

#include "net/skein/SkeinPlayer.h"

namespace Corvane::Project {

namespace {

using namespace MessageBounds;
using enum MessageSender;

bool Value(const PlayerPropertyValue& value) {
    return !value.key.empty() && value.key.size() <= MaxKeyBytes && value.kind.size() <= 16;
}

}

void RegisterNetworkMessages() {
    using Types = NetworkEventTypes;
    const std::string networking = "Corvane.Project.Networking.";
    const std::string properties = networking + "Skein.SkeinCustomProperties+";

    // The room's own.
    Types::Add<KickedEvent>(networking + "KickedEvent", {.sender = Member});
    // An envelope: the event inside answers to its own rule, as one addressed to the player it names.
    Types::Add<PlayerEventData>(
        networking + "PlayerEventData",
        {.sender = Anyone, .cacheable = true, .bounded = [](const PlayerEventData& e) { return Id(e.playerGuid); }});

    // A player's values, as player events: the owner's own, from before the host lets him in.
    Types::Add<AssignSequenceEvent>(networking + "AssignSequenceEvent",
                                    {.sender = Owner,
                                     .beforeAdmission = true,
                                     .cacheable = true,
                                     .owner = Addressee<AssignSequenceEvent>,
                                     .bounded = [](const AssignSequenceEvent& e) { return Id(e.config); }});
    Types::Add<PropertyUpdatedEvent>(
        properties + "PropertyUpdatedEvent",
        {.sender = Owner, .beforeAdmission = true, .owner = Addressee<PropertyUpdatedEvent>, .bounded = Value});
    Types::Add<DeletePropertyEvent>(properties + "DeletePropertyEvent", {.sender = Owner,
                                                                         .beforeAdmission = true,
                                                                         .owner = Addressee<DeletePropertyEvent>,
                                                                         .bounded = [](const DeletePropertyEvent& e) {
                                                                             return e.key.size() <= MaxKeyBytes;
                                                                         }});
    // Who asks names himself; he may not yet be let in, since he asks as soon as he sees a player.
    Types::Add<RequestUpdateEvent>(properties + "RequestUpdateEvent",
                                   {.sender = Owner,
                                    .beforeAdmission = true,
                                    .owner = Field(&RequestUpdateEvent::requester),
                                    .bounded = [](const RequestUpdateEvent& e) { return Id(e.requester); }});
    // A player answers for his own values, and the host for those it keeps of the player who asks.
    Types::Add<RequestUpdateResponseEvent>(
        properties + "RequestUpdateResponseEvent",
        {.sender = Owner,
         .beforeAdmission = true,
         .owner =
             [](const RequestUpdateResponseEvent&, const MessageOrigin& origin, const IMessageRoom& room) {
                 return origin.subject == room.LocalUserId() ? room.HostUserId() : origin.subject;
             },
         .bounded =
             [](const RequestUpdateResponseEvent& e) {
                 return e.data.size() <= MaxValues && std::ranges::all_of(e.data, Value);
             }});
}

}
