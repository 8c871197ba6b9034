/*
 * Provides a player for screens that need one without a network. Tests set the public flags
 * directly, while the ready and reconnecting calls update the same flags, so a screen reads back
 * what it changed. Sequences are not kept, and sending a message reports an error.
 */
#pragma once

#include "net/ILobby.h"
#include "net/OfflineNetworkSystem.h"

namespace Corvane::Project::Testing {

/// A player of no room, for screens shown with made-up players.
class SamplePlayer final : public IPlayer {
public:
    // Without a GUID, "Baker" becomes "sample-Baker". The GUID is fixed here and survives a later
    // SetDisplayName.
    explicit SamplePlayer(std::string name, std::string guid = {})
        : guid(guid.empty() ? "sample-" + name : std::move(guid)), name(std::move(name)) {}

    const std::string& GetGuid() const override { return guid; }
    bool IsMine() const override { return mine; }
    bool IsHost() const override { return host; }
    bool IsConnected() const override { return connected; }
    bool HasFullyJoined() const override { return true; }
    bool IsReconnecting() const override { return reconnecting; }
    // Leaves `connected` as it is; the two flags are independent.
    void MarkReconnectingFinished() override { reconnecting = false; }
    bool AppInForeground() const override { return true; }
    std::string DisplayName() const override { return name; }
    void SetDisplayName(std::string value) override { name = std::move(value); }
    Ref<Texture> Avatar() const override { return avatar; }
    void SetAvatar(Ref<Texture> value) override { avatar = std::move(value); }
    bool IsReady() const override { return ready; }
    void MarkReady() override { ready = true; }
    void MarkNotReady() override { ready = false; }
    // Null even after AssignSequence, so a screen shown with this player must cope with having no
    // sequence.
    Ref<MiniGameSequence> Sequence() const override { return nullptr; }
    void AssignSequence(Ref<MiniGameSequenceConfig>) override {}
    void ClearSequence() override {}
    void SendCurrentStepData() override {}
    void RequestPropertiesUpdate() override {}
    void Dispose() override {}

    bool mine = false, host = false, connected = true, reconnecting = false, ready = false;

protected:
    std::any GetCustomProperty(const std::string&) const override { return {}; }
    // Fails rather than pretending that the message went out.
    Result<> SendMessage(NetworkMessage, bool, const Targets&) override { return NotConnectedError(); }
    SubscriptionActionWrapperStorage& Subscriptions() override { return subscriptions; }

private:
    // The GUID must be declared before the name: members are initialised in this order, and the
    // constructor builds the GUID from the parameter that `name` then moves from.
    std::string guid, name;
    Ref<Texture> avatar;
    SubscriptionActionWrapperStorage subscriptions;
};

}
