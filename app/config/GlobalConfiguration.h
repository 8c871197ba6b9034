#pragma once

#include "framework/core/app/SingletonAsset.h"
#include "framework/core/time/Duration.h"

namespace Corvane::Project {

/// The settings of multiplayer games.
class GlobalConfiguration : public SingletonAsset<GlobalConfiguration> {
public:
    /// Without the region letter.
    static constexpr int RoomCodeLength = 4;

    static void Reflect(TypeBuilder<GlobalConfiguration>& type);

    int MinimumPlayerCount() const { return minimumPlayerCount; }
    int MaximumPlayerCount() const { return maximumPlayerCount; }
    /// A session that began longer ago is no longer offered for rejoining.
    Duration MaximumReconnectThreshold() const { return maximumReconnectThreshold; }

    // How long the host waits for the others at each transition, on top of whatever is still playing.
    Duration LobbyToRevealTimeout() const { return lobbyToRevealTimeout; }
    Duration IntermissionTimeout() const { return intermissionTimeout; }
    Duration StartMiniGameTimeout() const { return startMiniGameTimeout; }
    /// Also how long a player may stay in the background during a mini-game.
    Duration WaitingRoomTimeout() const { return waitingRoomTimeout; }
    Duration VotingTimeout() const { return votingTimeout; }

    Duration VotingDuration() const { return votingDuration; }

    /// How long the room waits at most for players who are rejoining between two steps.
    Duration AllowReconnectTimeout() const { return allowReconnectTimeout; }
    /// How long a rejoining player waits at most for the host to say where the game is, and again for the others'
    /// results up to there.
    Duration ReconnectTimeout() const { return reconnectTimeout; }

private:
    uint8_t minimumPlayerCount = 2;
    uint8_t maximumPlayerCount = 6;
    Duration maximumReconnectThreshold = TimeSpan::FromMinutes(30);
    Duration lobbyToRevealTimeout = Duration::FromSeconds(5);
    Duration intermissionTimeout = Duration::FromSeconds(5);
    Duration startMiniGameTimeout = Duration::FromSeconds(5);
    Duration waitingRoomTimeout = Duration::FromSeconds(15);
    Duration votingTimeout = Duration::FromSeconds(10);
    Duration votingDuration = Duration::FromSeconds(10);
    Duration allowReconnectTimeout = Duration::FromSeconds(60);
    Duration reconnectTimeout = Duration::FromSeconds(300);
};

}
