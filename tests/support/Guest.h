/*
 * Stands in for a lobby player whose state a test sets through public fields. Name, avatar and
 * sequence can change; connection, readiness and host answers are fixed, and the calls that would
 * alter them do nothing.
 */
#pragma once

#include "net/ILobby.h"

namespace Corvane::Project {

/// A player with a name, a picture and perhaps a cake, and nothing else.
struct Guest : IPlayer {
    explicit Guest(std::string name) : name(std::move(name)) {}

    std::string DisplayName() const override { return name; }
    // Renaming also changes the GUID, since both come from the one string.
    void SetDisplayName(std::string value) override { name = std::move(value); }
    Ref<Texture> Avatar() const override { return avatar; }
    void SetAvatar(Ref<Texture> value) override { avatar = value; }

    // Two guests with the same name share a GUID, so tests that tell players apart need distinct
    // names.
    const std::string& GetGuid() const override { return name; }
    bool IsMine() const override { return false; }
    bool IsHost() const override { return false; }
    bool IsConnected() const override { return true; }
    bool HasFullyJoined() const override { return true; }
    bool IsReconnecting() const override { return false; }
    void MarkReconnectingFinished() override {}
    bool AppInForeground() const override { return true; }
    // Stays false even after MarkReady.
    bool IsReady() const override { return false; }
    void MarkReady() override {}
    void MarkNotReady() override {}
    Ref<MiniGameSequence> Sequence() const override { return sequence; }
    // Ignores the config: a test that needs a sequence sets the field itself.
    void AssignSequence(Ref<MiniGameSequenceConfig>) override {}
    void ClearSequence() override {}
    void SendCurrentStepData() override {}
    void RequestPropertiesUpdate() override {}
    std::any GetCustomProperty(const std::string&) const override { return {}; }
    Result<> SendMessage(NetworkMessage, bool, const Targets&) override { return {}; }
    SubscriptionActionWrapperStorage& Subscriptions() override { return subscriptions; }
    void Dispose() override {}

    std::string name;
    Ref<Texture> avatar;
    Ref<MiniGameSequence> sequence;
    SubscriptionActionWrapperStorage subscriptions;
};

}
