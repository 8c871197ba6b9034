#include "net/NetworkEvents.h"

#include "engine/core/AppStatic.h"
#include "net/ILobby.h"

namespace Corvane::Project {

namespace {

AppStatic<std::vector<NetworkEventTypes::Entry>> entries;

}

Result<PlayerEventData> PlayerEventData::Wrap(const std::string& playerGuid, const NetworkMessage& message) {
    const NetworkEventTypes::Entry* entry = NetworkEventTypes::Find(message.type);
    if (!entry) return ResultError("That class is not a network event");
    std::optional<std::string> json = entry->write(message.data.get());
    if (!json) return ResultError("The event could not be written");
    return PlayerEventData{playerGuid, entry->wireName, std::move(*json)};
}

std::optional<NetworkMessage> PlayerEventData::Open() const {
    const NetworkEventTypes::Entry* entry = NetworkEventTypes::Find(type);
    if (!entry) return std::nullopt;
    std::shared_ptr<const void> payload = entry->read(data);
    if (!payload) return std::nullopt;
    return NetworkMessage{entry->type, std::move(payload)};
}

void NetworkEventTypes::Add(Entry entry) {
    if (!Find(entry.type)) entries->push_back(std::move(entry));
}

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

NotifyNewChallengeEvent::NotifyNewChallengeEvent(const std::shared_ptr<IPlayer>& player)
    : player(player ? player->GetGuid() : std::string()) {}

NotifyLeftGameEvent::NotifyLeftGameEvent(const std::shared_ptr<IPlayer>& player)
    : player(player ? player->GetGuid() : std::string()) {}

void SyncStepDataEvent::StepData::Reflect(TypeBuilder<StepData>& type) {
    type.Mark(Framework::JsonConverter::For<StepData>([](const StepData& data) { return data.json; },
                                                      [](const Framework::JsonValue& json, StepData& data) {
                                                          if (!json.IsObject())
                                                              throw Framework::JsonError("step data is not an object");
                                                          data.json = json;
                                                      }));
}

}
