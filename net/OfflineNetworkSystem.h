/*
 * Stands in as a network system that has no connection: connecting, lobby calls and sending report
 * NotConnectedError, while queries answer null or false and the remaining setters do nothing.
 * Callers can therefore use the common interface unchanged, provided they handle errors and null
 * results.
 */
#pragma once

#include "net/BaseNetworkSystem.h"

namespace Corvane::Project {

struct NotConnectedError : ResultError {
    NotConnectedError() : ResultError("Not connected to the Ferrylink Network") {}
};

/// The network system of a game without a room service: it is never connected, and everything that needs that fails.
class OfflineNetworkSystem final : public BaseNetworkSystem {
public:
    std::shared_ptr<IPlayer> LocalPlayer() const override { return nullptr; }
    bool IsLocal() const override { return false; }
    bool IsConnected() const override { return false; }

    Task<Result<>> ConnectAsync() override { co_return NotConnectedError(); }
    // Succeeds, unlike LeaveLobbyAsync, because being disconnected is already the state asked for.
    Task<Result<>> DisconnectAsync() override { co_return Result<>(); }
    Task<LobbyResult> CreateLobbyAsync(std::string) override { co_return NotConnectedError(); }
    Task<LobbyResult> JoinLobbyAsync(std::string) override { co_return NotConnectedError(); }
    Task<LobbyResult> RejoinLobbyAsync(std::string) override { co_return NotConnectedError(); }
    Task<Result<>> LeaveLobbyAsync() override { co_return NotConnectedError(); }
    void ClearCache() override {}
    void KickPlayer(const std::shared_ptr<IPlayer>&) override {}

    Ref<Region> GetRegion() const override { return nullptr; }
    void SetRegion(Ref<Region>) override {}
    void ResetRegion() override {}

private:
    // SendEvent ends up here, so each message is discarded and its sender gets the error.
    Result<> SendMessage(NetworkMessage, bool, const Targets&) override { return NotConnectedError(); }
};

}
