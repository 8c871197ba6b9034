#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/WarningTally.h"
#include "framework/core/json/JsonWrapper.h"
#include "net/Subscriptions.h"

#include <functional>
#include <typeindex>
#include <vector>

namespace Corvane::Project {

/// Tells one player to leave: sent by `KickPlayer`.
struct KickedEvent {
    static void Reflect(TypeBuilder<KickedEvent>&) {}
};

/// The challenge that a player plays, by its GUID: a player event of theirs, kept in the room's cache.
struct AssignSequenceEvent {
    std::string config;
    static void Reflect(TypeBuilder<AssignSequenceEvent>& type) { type.Field("config", &AssignSequenceEvent::config); }
};

/// A player's own event, wrapped so that it reaches that player's object on every device.
struct PlayerEventData {
    std::string playerGuid;
    /// The payload's event class, by its name on the wire.
    std::string type;
    /// The payload's JSON.
    std::string data;

    /// The envelope of a player's event; an error for a class that is not on the wire's list, or cannot be written.
    static Result<PlayerEventData> Wrap(const std::string& playerGuid, const NetworkMessage& message);
    /// The event inside; empty for a class that is not on the list, or a text that does not fit it.
    std::optional<NetworkMessage> Open() const;

    static void Reflect(TypeBuilder<PlayerEventData>& type) {
        type.Field("playerGuid", &PlayerEventData::playerGuid)
            .Field("type", &PlayerEventData::type)
            .Field("data", &PlayerEventData::data);
    }
};

/// Who may send a class of message, by the room service's stamp. A message that its rule refuses never reaches a
/// handler.
enum class MessageSender : std::uint8_t {
    /// The room's host.
    Host,
    /// The player whom the message names as the owner of what it changes.
    Owner,
    /// The owner, or the host in the owner's place.
    OwnerOrHost,
    /// Any member whom the host has let in, the host too.
    Member,
    /// Anyone in the room, let in or not, as himself: the join request alone.
    Anyone,
};

/// Where a message came from, as the room service stamped it.
struct MessageOrigin {
    /// Empty when the message bears no stamp.
    std::string userId;
    bool wasHost = false;
    /// The player to whom a player's event is addressed; for the room's own messages, the sender.
    std::string subject;
};

/// What the rules need to know of the room that a message arrived in.
class IMessageRoom {
public:
    virtual ~IMessageRoom() = default;
    /// Let in by the host, and still known as a player of the room.
    virtual bool IsAdmitted(const std::string& userId) const = 0;
    virtual std::string LocalUserId() const = 0;
    virtual std::string HostUserId() const = 0;
};

/// The rule of one class of message, as the table of game messages states it.
template <class T> struct MessageRule {
    MessageSender sender = MessageSender::Member;
    /// The owner's own values may come before the host has let him in: they carry the admission itself.
    bool beforeAdmission = false;
    /// It may be kept in the room's cache, for those who join later.
    bool cacheable = false;
    /// Whom the message names as its owner; required for the rules that ask for one.
    std::function<std::string(const T&, const MessageOrigin&, const IMessageRoom&)> owner;
    /// False for a message whose fields lie outside what the game ever sends.
    std::function<bool(const T&)> bounded;
    /// Where the rule depends on the game's state, the rule that holds now.
    std::function<MessageSender()> senderNow;
};

/// The classes that may cross the wire, each under its name there, with who may send it. A peer names the class of its
/// message, so only these are ever made from what arrives.
class NetworkEventTypes {
public:
    struct Entry {
        std::string wireName;
        std::type_index type;
        std::function<std::optional<std::string>(const void*)> write;
        /// Null, with nothing logged, when the text does not fit the class.
        std::function<std::shared_ptr<const void>(std::string_view json)> read;
        MessageSender sender = MessageSender::Member;
        bool beforeAdmission = false;
        bool cacheable = false;
        std::function<std::string(const void*, const MessageOrigin&, const IMessageRoom&)> owner;
        std::function<bool(const void*)> bounded;
        std::function<MessageSender()> senderNow;
    };

    /// `name` is the namespace and class joined by dots, a nested class after a plus sign.
    template <class T> static void Add(const std::string& name, MessageRule<T> rule) {
        Entry entry{name + Suffix, typeid(T),
                    [](const void* data) { return Framework::JsonWrapper::ToJson(*static_cast<const T*>(data)); },
                    [](std::string_view json) -> std::shared_ptr<const void> {
                        // A peer's text: what does not read is the channel's to tell, as a warning.
                        auto value = std::make_shared<T>();
                        if (Framework::JsonWrapper::ReadOutside(json, *value)) return nullptr;
                        return value;
                    }};
        entry.sender = rule.sender;
        entry.beforeAdmission = rule.beforeAdmission || rule.sender == MessageSender::Anyone;
        entry.cacheable = rule.cacheable;
        if (rule.owner) {
            entry.owner = [owner = std::move(rule.owner)](const void* data, const MessageOrigin& origin,
                                                          const IMessageRoom& room) {
                return owner(*static_cast<const T*>(data), origin, room);
            };
        }
        if (rule.bounded) {
            entry.bounded = [bounded = std::move(rule.bounded)](const void* data) {
                return bounded(*static_cast<const T*>(data));
            };
        }
        entry.senderNow = std::move(rule.senderNow);
        Add(std::move(entry));
    }
    static const Entry* Find(std::type_index type);
    static const Entry* Find(std::string_view wireName);
    /// Every class on the list, in the order added.
    static const std::vector<Entry>& All();

    /// Why the table refuses this message from its origin; none when it may reach its handlers.
    static std::optional<std::string> Refusal(const NetworkMessage& message, const MessageOrigin& origin,
                                              const IMessageRoom& room);
    /// Whether the message may reach its handlers; a refused one is dropped with one warning naming its class and
    /// its sender, told to `drops`, which counts the rest of a flood of them.
    static bool Admit(const NetworkMessage& message, const MessageOrigin& origin, const IMessageRoom& room,
                      Engine::WarningTally& drops);

private:
    static constexpr const char* Suffix = ", Corvane.Cremio, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static void Add(Entry entry);
};

}

namespace Corvane::Project {

class IPlayer;

/// A player wants to play again after the game: to everybody.
struct NotifyNewChallengeEvent {
    NotifyNewChallengeEvent() = default;
    explicit NotifyNewChallengeEvent(const std::shared_ptr<IPlayer>& player);

    /// The GUID of the player; the room's stamp says who really sent it.
    std::string player;
    static void Reflect(TypeBuilder<NotifyNewChallengeEvent>& type) {
        type.Field("player", &NotifyNewChallengeEvent::player);
    }
};

/// A player has left the game for good: to everybody. Nothing here sends it; other builds may.
struct NotifyLeftGameEvent {
    NotifyLeftGameEvent() = default;
    explicit NotifyLeftGameEvent(const std::shared_ptr<IPlayer>& player);

    /// The GUID of the player.
    std::string player;
    static void Reflect(TypeBuilder<NotifyLeftGameEvent>& type) { type.Field("player", &NotifyLeftGameEvent::player); }
};

/// A step's result as an event. Results travel as player properties instead, so nothing sends it and it does
/// nothing; it is only understood.
struct SyncStepDataEvent {
    /// The record as it stands, any JSON object.
    struct StepData {
        Framework::JsonValue json = Framework::JsonValue::Object();
        static void Reflect(TypeBuilder<StepData>& type);
    };

    int stepIndex = 0;
    StepData stepData;
    static void Reflect(TypeBuilder<SyncStepDataEvent>& type) {
        type.Field("stepIndex", &SyncStepDataEvent::stepIndex).Field("stepData", &SyncStepDataEvent::stepData);
    }
};

}
