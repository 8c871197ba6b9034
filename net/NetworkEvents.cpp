/*
 * Holds the one list of message classes that may cross the wire and judges each arriving message
 * against it. Rows come in through Add and are looked up by C++ type when sending or judging, and
 * by wire name when unpacking. Wrap and Open turn a player's event into a text envelope and back,
 * while Refusal applies a row's rule and Admit turns its answer into a yes or no with a tallied
 * warning. The rows must be added before any of these calls, since an unlisted class is refused.
 */
#include "net/NetworkEvents.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "net/ILobby.h"

namespace Corvane::Project {

namespace {

AppStatic<std::vector<NetworkEventTypes::Entry>> entries;

/// The class of a wire name, without its namespace and assembly.
std::string ClassName(const NetworkEventTypes::Entry& entry) {
    // The assembly part is cut off at the comma first, because its version has dots that rfind
    // would hit. "Corvane.Project.Networking.KickedEvent, ..." gives "KickedEvent"; a nested class
    // keeps its outer one, as in "SkeinCustomProperties+PropertyUpdatedEvent".
    const std::string_view name = std::string_view(entry.wireName).substr(0, entry.wireName.find(','));
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(dot + 1));
}

}

Result<PlayerEventData> PlayerEventData::Wrap(const std::string& playerGuid, const NetworkMessage& message) {
    const NetworkEventTypes::Entry* entry = NetworkEventTypes::Find(message.type);
    if (!entry) return ResultError("That class is not a network event");
    std::optional<std::string> json = entry->write(message.data.get());
    if (!json) return ResultError("The event could not be written");
    return PlayerEventData{playerGuid, entry->wireName, std::move(*json)};
}

std::optional<NetworkMessage> PlayerEventData::Open() const {
    // The whole wire name must match, assembly suffix included. Opening only decodes the event; it
    // checks neither sender nor bounds.
    const NetworkEventTypes::Entry* entry = NetworkEventTypes::Find(type);
    if (!entry) return std::nullopt;
    std::shared_ptr<const void> payload = entry->read(data);
    if (!payload) return std::nullopt;
    return NetworkMessage{entry->type, std::move(payload)};
}

void NetworkEventTypes::Add(Entry entry) {
    // The first row of a class stays, and a later one for the same class is ignored.
    if (!Find(entry.type)) entries->push_back(std::move(entry));
}

// The pointer leads into the vector, so it must not be kept across a later Add, which may move the
// rows.
const NetworkEventTypes::Entry* NetworkEventTypes::Find(std::type_index type) {
    for (const Entry& entry : *entries) {
        if (entry.type == type) return &entry;
    }
    return nullptr;
}

const std::vector<NetworkEventTypes::Entry>& NetworkEventTypes::All() {
    return *entries;
}

const NetworkEventTypes::Entry* NetworkEventTypes::Find(std::string_view wireName) {
    for (const Entry& entry : *entries) {
        if (entry.wireName == wireName) return &entry;
    }
    return nullptr;
}

std::optional<std::string> NetworkEventTypes::Refusal(const NetworkMessage& message, const MessageOrigin& origin,
                                                      const IMessageRoom& room) {
    const Entry* entry = Find(message.type);
    if (!entry) return "it is no game message";
    if (origin.userId.empty()) return "it bears no stamp of the room";
    // The host counts as admitted by his stamp alone, without asking the room.
    const bool admitted = origin.wasHost || room.IsAdmitted(origin.userId);
    if (!admitted && !entry->beforeAdmission) return "the sender has not been let in";
    // A rule chosen at run time replaces only the sender rule. Whether the message may come before
    // admission was fixed when the row was added.
    const MessageSender rule = entry->senderNow ? entry->senderNow() : entry->sender;
    const auto isOwner = [&] {
        // A row without an owner function has no owner, so the Owner rule then refuses everybody
        // and OwnerOrHost leaves only the host.
        return entry->owner && entry->owner(message.data.get(), origin, room) == origin.userId;
    };
    switch (rule) {
    case MessageSender::Host:
        if (!origin.wasHost) return "only the host sends it";
        break;
    case MessageSender::Owner:
        if (!isOwner()) return "only its owner sends it";
        break;
    case MessageSender::OwnerOrHost:
        if (!origin.wasHost && !isOwner()) return "only its owner or the host sends it";
        break;
    case MessageSender::Member:
        // This matters for rows with beforeAdmission set, which pass the earlier admission check.
        if (!admitted) return "only a member sends it";
        break;
    case MessageSender::Anyone:
        // Here an owner function is optional, but where there is one the sender must still match
        // it.
        if (entry->owner && !isOwner()) return "it names another sender";
        break;
    }
    if (entry->bounded && !entry->bounded(message.data.get())) return "it lies outside its bounds";
    return std::nullopt;
}

bool NetworkEventTypes::Admit(const NetworkMessage& message, const MessageOrigin& origin, const IMessageRoom& room,
                              Engine::WarningTally& drops) {
    const std::optional<std::string> refusal = Refusal(message, origin, room);
    if (!refusal) return true;
    const Entry* entry = Find(message.type);
    const std::string name = entry ? ClassName(*entry) : std::string(message.type.name());
    const std::string sender = origin.userId.empty() ? std::string("nobody") : origin.userId;
    // One line for each class and sender, and why; a flood of them is counted.
    drops.Warn(fmt::format("{}|{}|{}", name, sender, *refusal),
               [&] { return fmt::format("[MP] Dropped a {} from {}: {}", name, sender, *refusal); });
    return false;
}

NotifyNewChallengeEvent::NotifyNewChallengeEvent(const std::shared_ptr<IPlayer>& player)
    : player(player ? player->GetGuid() : std::string()) {}

NotifyLeftGameEvent::NotifyLeftGameEvent(const std::shared_ptr<IPlayer>& player)
    : player(player ? player->GetGuid() : std::string()) {}

void SyncStepDataEvent::StepData::Reflect(TypeBuilder<StepData>& type) {
    type.Mark(Framework::JsonConverter::For<StepData>([](const StepData& data) { return data.json; },
                                                      [](const Framework::JsonValue& json, StepData& data) {
                                                          // Any other JSON, such as a number or an array,
                                                          // throws before the data is changed.
                                                          if (!json.IsObject())
                                                              throw Framework::JsonError("step data is not an object");
                                                          data.json = json;
                                                      }));
}

}
