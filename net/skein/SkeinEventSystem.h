#pragma once

#include "engine/net/RoomClient.h"
#include "net/Subscriptions.h"
#include "net/skein/ChunkedEvents.h"

namespace Corvane::Project {

/// Who sent the message being dispatched, as the room service stamped it. Handlers trust this, never a sender named
/// inside a message.
struct EventStamp {
    std::int32_t actor = 0;
    std::string userId;
    bool wasMaster = false;
};

/// Carries every game message of a room: compact JSON of a class on the allow-list, raw DEFLATE, in chunks of at most
/// 32,000 bytes on room event code 1, to the subscribers of exactly that class.
class SkeinEventSystem final : public Engine::RoomClient::Listener {
public:
    explicit SkeinEventSystem(Engine::RoomClient& client);
    ~SkeinEventSystem() override;

    /// False when the class is not on the allow-list, cannot be written, or a chunk was refused. No targets: everyone,
    /// this player too.
    [[nodiscard]] bool SendEvent(const NetworkMessage& message, bool cached, const std::vector<std::int32_t>& targets);
    /// Forgets the room's cached events. The room takes it from its master only.
    void ClearCache();
    /// Before every create or join: message ids start again in each room.
    void ResetCounter();
    SubscriptionActionWrapperStorage& Subscriptions() { return subscriptions; }
    /// Only while a message is being dispatched.
    const EventStamp* CurrentStamp() const { return stamp ? &*stamp : nullptr; }

    /// The body of a message as it is sent: null when the class is not allowed or cannot be written.
    static std::optional<std::string> Compress(const NetworkMessage& message, std::string& typeName);
    /// The message of a whole body; none for a class not on the allow-list or text that does not fit it.
    static std::optional<NetworkMessage> Decompress(const std::string& typeName, std::string_view body);

private:
    void OnEvent(const Engine::RoomClient::Event& event) override;
    void OnPlayerLeft(const Engine::RoomClient::Player& player) override;
    void OnLeftRoom() override { assembler.Clear(); }
    void OnJoinedRoom() override { assembler.Clear(); }
    void OnDisconnected(Engine::Rooms::CloseCause, const std::string&) override { assembler.Clear(); }

    Engine::RoomClient& client;
    std::uint32_t uid = 0;
    ChunkAssembler assembler;
    SubscriptionActionWrapperStorage subscriptions;
    std::optional<EventStamp> stamp;
};

}
