#pragma once

#include "engine/core/Reflection.h"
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

/// The classes that may cross the wire, each under its name there. A peer names the class of its message, so only
/// these are ever made from what arrives.
class NetworkEventTypes {
public:
    struct Entry {
        std::string wireName;
        std::type_index type;
        std::function<std::optional<std::string>(const void*)> write;
        /// Null when the text does not fit the class.
        std::function<std::shared_ptr<const void>(std::string_view json)> read;
    };

    /// `name` is the namespace and class joined by dots, a nested class after a plus sign.
    template <class T> static void Add(const std::string& name) {
        Add(Entry{name + Suffix, typeid(T),
                  [](const void* data) { return Framework::JsonWrapper::ToJson(*static_cast<const T*>(data)); },
                  [](std::string_view json) -> std::shared_ptr<const void> {
                      auto value = std::make_shared<T>();
                      if (!Framework::JsonWrapper::TryFromJson(json, *value)) return nullptr;
                      return value;
                  }});
    }
    static const Entry* Find(std::type_index type);
    static const Entry* Find(std::string_view wireName);
    /// Every class on the list, in the order added.
    static const std::vector<Entry>& All();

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
