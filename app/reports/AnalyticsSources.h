#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What analytics events say about the game. Each is a service; while one is absent, its part reads as nothing going on.
namespace Corvane::Project {

/// The running challenge, as the game controller knows it.
class IMissionAnalyticsSource {
public:
    virtual ~IMissionAnalyticsSource() = default;

    struct MissionFacts {
        /// A GUID in groups of 8-4-4-4-12.
        std::string playSessionId = "00000000-0000-0000-0000-000000000000";
        /// The names of the configs; empty while none runs.
        std::string missionName;
        std::string miniGameName;
    };

    virtual MissionFacts MissionAnalyticsFacts() const = 0;
};

/// The connection and its room, as the network system knows them.
class INetworkAnalyticsDataProvider {
public:
    virtual ~INetworkAnalyticsDataProvider() = default;

    struct Traffic {
        int64_t kilobytesReceived = 0;
        int64_t kilobytesSent = 0;
    };

    struct NetworkFacts {
        bool isConnected = false;
        /// The known players; none outside a room.
        std::optional<int> playerCount;
        std::string region;
        Traffic sessionTraffic;
        Traffic miniGameTraffic;
    };

    virtual NetworkFacts NetworkAnalyticsFacts() const = 0;

    /// In kilobytes of 1,000 bytes, since the current step's pre-game and since the session's pre-session.
    virtual int CurrentMiniGameBytesSent() const { return int(NetworkAnalyticsFacts().miniGameTraffic.kilobytesSent); }
    virtual int CurrentMiniGameBytesReceived() const {
        return int(NetworkAnalyticsFacts().miniGameTraffic.kilobytesReceived);
    }
    virtual int SessionBytesSent() const { return int(NetworkAnalyticsFacts().sessionTraffic.kilobytesSent); }
    virtual int SessionBytesReceived() const { return int(NetworkAnalyticsFacts().sessionTraffic.kilobytesReceived); }
    /// The service's name for the region in use; empty when it names none.
    virtual std::string NetworkRegion() const { return NetworkAnalyticsFacts().region; }
};

}
