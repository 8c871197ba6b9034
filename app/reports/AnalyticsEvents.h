#pragma once

#include <string>

/// Every event the game records. Each reads its shared parameters from the services of AnalyticsSources.h.
///
///     AnalyticsEvents::Mission::Started::Send();
namespace Corvane::Project::AnalyticsEvents {

namespace Application {
struct StartWaitingForDownloadingAssets {
    static void Send();
};
struct DownloadingAssetsFinished {
    static void Send();
};
struct DownloadingAssetsFailed {
    static void Send();
};
}

namespace Mission {
struct Started {
    static void Send();
};
struct Completed {
    static void Send();
};
struct ResultShared {
    static void Send(const std::string& sharingTarget);
};
}

namespace MiniGame {
struct Started {
    static void Send();
};
struct Completed {
    static void Send();
};
}

/// For a disconnect that the player did not ask for.
struct MpDisconnectedPlayer {
    static void Send(const std::string& cause);
};

namespace MpReconnect {
/// The session being rejoined, as it was saved.
struct SavedSession {
    int playerCount = 0;
    std::string networkRegion;
    std::string cakeName;
};
struct Start {
    static void Send(const SavedSession& session);
};
struct Stop {
    static void Send(const SavedSession& session);
};
}

}
