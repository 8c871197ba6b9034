#pragma once

#include "engine/core/data/Guid.h"
#include "net/ILobby.h"
#include "net/MultiplayerService.h"

namespace Corvane::Project {

/// Keeps a record of the current room in the preferences, so that a player who dropped out can rejoin it.
class IMultiplayerSessionTracker {
public:
    virtual ~IMultiplayerSessionTracker() = default;

    virtual std::string PreviousLobbyCode() const = 0;
    virtual std::string PreviousPlayerDisplayName() const = 0;
    /// A new texture at every call. Empty when there is none, or it is damaged or too large.
    virtual Ref<Texture> PreviousPlayerAvatar() const = 0;
    virtual int PreviousPlayerCount() const = 0;
    virtual std::string PreviousCakeName() const = 0;
    virtual Guid PreviousPlaySessionId() const = 0;
    virtual std::string PreviousNetworkRegion() const = 0;

    /// There is a record, and it is recent enough to rejoin.
    virtual bool HasUnfinishedSession() const = 0;
    /// Writes the record from the current lobby.
    virtual void UpdateSession() = 0;
    virtual void EndSession() = 0;
    /// The game is over: its record goes, as nobody can rejoin it now, but its players are still known, so that one who
    /// comes back is told it is too far along. The next record, or leaving the room, forgets them.
    virtual void FinishSession() = 0;
    virtual void SetCakeName(const std::string& cakeName) = 0;
    virtual void SetPlaySessionId(Guid id) = 0;
    /// They were in the room at the last update.
    virtual bool IsPartOfCurrentSession(const IPlayer& player) const = 0;
    /// The GUIDs of those who play the current session, as this device knows them.
    virtual std::vector<std::string> SessionPlayers() const = 0;
    /// After coming back into a game under way, when this device may have forgotten who plays it (as after a restart):
    /// those the host names, and everybody whom this device knows as admitted to the room, belong to the session.
    virtual void RejoinedSession(const std::vector<std::string>& namedByHost) = 0;
};

class MultiplayerSessionTracker final : public MultiplayerService<IMultiplayerSessionTracker> {
public:
    std::string PreviousLobbyCode() const override;
    std::string PreviousPlayerDisplayName() const override;
    Ref<Texture> PreviousPlayerAvatar() const override;
    int PreviousPlayerCount() const override;
    std::string PreviousCakeName() const override;
    Guid PreviousPlaySessionId() const override;
    std::string PreviousNetworkRegion() const override;

    bool HasUnfinishedSession() const override;
    void UpdateSession() override;
    void EndSession() override;
    void FinishSession() override;
    void SetCakeName(const std::string& cakeName) override;
    void SetPlaySessionId(Guid id) override;
    bool IsPartOfCurrentSession(const IPlayer& player) const override {
        return currentSessionPlayers.contains(player.GetGuid());
    }
    std::vector<std::string> SessionPlayers() const override {
        return {currentSessionPlayers.begin(), currentSessionPlayers.end()};
    }
    void RejoinedSession(const std::vector<std::string>& namedByHost) override;

    /// For leaving the room or quitting: a room that never had a second player is not worth rejoining.
    void EndSessionIfAlone();

private:
    void OnStart() override;

    void OnRoomLeft();

    /// By GUID.
    std::set<std::string> currentSessionPlayers;
    /// They are those of a game that is over.
    bool finished = false;
};

}
