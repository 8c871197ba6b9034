#pragma once

#include "framework/core/events/SafeEvent.h"
#include "framework/core/services/ServiceFactories.h"
#include "net/Subscriptions.h"

#include <any>

namespace Corvane::Engine {
class Texture;
}

namespace Corvane::Project {

class MiniGameSequence;
class MiniGameSequenceConfig;

/// A participant of a room. Two objects with one GUID stand for the same participant.
class IPlayer : public Object, public IEventChannel, public IDisposable {
public:
    /// The id of their platform profile.
    virtual const std::string& GetGuid() const = 0;
    virtual bool IsMine() const = 0;
    virtual bool IsHost() const = 0;
    bool IsClient() const { return !IsHost(); }
    /// In the room now.
    virtual bool IsConnected() const = 0;
    /// Admitted by the host.
    virtual bool HasFullyJoined() const = 0;
    virtual bool IsReconnecting() const = 0;
    virtual void MarkReconnectingFinished() = 0;
    virtual bool AppInForeground() const = 0;

    virtual std::string DisplayName() const = 0;
    virtual void SetDisplayName(std::string value) = 0;
    virtual Ref<Texture> Avatar() const = 0;
    virtual void SetAvatar(Ref<Texture> value) = 0;

    virtual bool IsReady() const = 0;
    virtual void MarkReady() = 0;
    virtual void MarkNotReady() = 0;

    virtual Ref<MiniGameSequence> Sequence() const = 0;
    /// Announces the challenge that they play.
    virtual void AssignSequence(Ref<MiniGameSequenceConfig> config) = 0;
    /// For the local player, also the published results.
    virtual void ClearSequence() = 0;
    virtual void SendCurrentStepData() = 0;

    template <class T> std::optional<T> TryGetCustomProperty(const std::string& key) const {
        const std::any value = GetCustomProperty(key);
        const T* typed = std::any_cast<T>(&value);
        return typed ? std::optional(*typed) : std::nullopt;
    }
    /// Asks for all their properties again.
    virtual void RequestPropertiesUpdate() = 0;

    /// With the key.
    SafeEvent<std::shared_ptr<IPlayer>, const std::string&> CustomPropertyUpdated;

protected:
    /// Empty when there is none.
    virtual std::any GetCustomProperty(const std::string& key) const = 0;
};

/// A joined room.
class ILobby : public Object, public IDisposable {
public:
    using Players = std::vector<std::shared_ptr<IPlayer>>;

    /// In upper case.
    virtual const std::string& Code() const = 0;
    /// All who have fully joined, and those of them who are still there.
    virtual Players KnownPlayers() const = 0;
    virtual Players ConnectedPlayers() const = 0;
    /// These two may be null.
    virtual std::shared_ptr<IPlayer> Host() const = 0;
    virtual std::shared_ptr<IPlayer> GetPlayer(const std::string& guid) const = 0;
    /// Also one not yet admitted.
    virtual std::shared_ptr<IPlayer> FindMember(const std::string& guid) const { return GetPlayer(guid); }

    /// Empty when there is none.
    virtual std::any TryGetProperty(const std::string& key) const = 0;
    virtual void SetProperty(const std::string& key, std::any value) = 0;

    SafeEvent<std::shared_ptr<IPlayer>> PlayerJoined, PlayerLeft, HostSwitched;
    /// With the key.
    SafeEvent<const std::string&> PropertyUpdated;
};

}
