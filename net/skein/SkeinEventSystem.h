#pragma once

#include "engine/core/WarningTally.h"
#include "engine/net/RoomClient.h"
#include "net/NetworkEvents.h"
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
/// 32,000 bytes on room event code 1, to the subscribers of exactly that class, once the table of game messages admits
/// it from its sender.
class SkeinEventSystem final : public Engine::RoomClient::Listener {
public:
    explicit SkeinEventSystem(Engine::RoomClient& client);
    ~SkeinEventSystem() override;

    /// Who is who in the room, for the table's rules; until it is given, every message is dropped.
    void SetRoom(const IMessageRoom* given) { room = given; }
    const IMessageRoom* Room() const { return room; }

    /// False when the class is not on the allow-list, may not be cached and `cached` asks for it, cannot be written,
    /// or a chunk was refused. No targets: everyone, this player too.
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
    /// Why a body was not read as a message.
    struct Unread {
        /// The class on the allow-list, or empty.
        std::string wireName;
        std::string why;
    };
    /// The message of a whole body; none for a class not on the allow-list or text that does not fit it, or that
    /// would inflate to more than `maxBytes`. `inflatedBytes`, if given, is what the attempt inflated: more than
    /// `maxBytes` when that was why it failed. Without `unread` a failure is warned of; with it, it is said there.
    static std::optional<NetworkMessage> Decompress(const std::string& typeName, std::string_view body,
                                                    std::size_t maxBytes = ChunkedEvent::MaxMessageBytes,
                                                    std::size_t* inflatedBytes = nullptr, Unread* unread = nullptr);

    /// What one sender's messages may inflate to: so much at once, well above what the game's largest message (a
    /// picture, or a step's results) inflates to, then so much a second, and so much in all in one room. A sender who
    /// asks for more is put out of the room, through the service's eviction. At once, because a frame that inflates
    /// and reads a message does it whole.
    static constexpr double InflatedBytesPerSecond = 1 << 20;
    static constexpr double InflatedBurst = 4 << 20;
    static constexpr std::uint64_t InflatedBytesPerRoom = std::uint64_t(128) << 20;
    /// Everything inflated so far, for the figures and the tests.
    std::uint64_t InflatedBytes() const { return inflated; }
    /// The warnings of what the room's others sent and this device dropped: one for each kind and sender, then a
    /// count now and then, so that a peer's flood of them cannot flood the log.
    Engine::WarningTally& Drops() { return drops; }

private:
    void OnEvent(const Engine::RoomClient::Event& event) override;
    void OnPlayerLeft(const Engine::RoomClient::Player& player) override;
    void OnLeftRoom() override { Forget(); }
    void OnJoinedRoom() override { Forget(); }
    void OnDisconnected(Engine::Rooms::CloseCause, const std::string&) override { Forget(); }
    void Forget() {
        assembler.Clear();
        allowances.clear();
        drops.Flush();
    }
    /// How much the sender may inflate now; none for one who has had his share and is being put out.
    std::optional<std::size_t> AllowanceOf(std::int32_t sender);
    /// `overRate`: the message would have inflated to more than the sender had left.
    void Charge(std::int32_t sender, std::size_t bytes, bool overRate);

    struct Allowance {
        double left = InflatedBurst;
        float at = 0;
        std::uint64_t total = 0;
        bool evicted = false;
        /// Whether this device has asked the room to put him out since he last came in.
        bool asked = false;
    };
    std::map<std::int32_t, Allowance> allowances;
    std::uint64_t inflated = 0;
    Engine::WarningTally drops;

    Engine::RoomClient& client;
    std::uint32_t uid = 0;
    ChunkAssembler assembler;
    SubscriptionActionWrapperStorage subscriptions;
    std::optional<EventStamp> stamp;
    const IMessageRoom* room = nullptr;
};

}
