#pragma once

#include "engine/platform/Screen.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Corvane::Engine {

enum class PlatformKind { Desktop, Android, IOS };
enum class Reachability { NotReachable, ViaCarrierData, ViaLocalNetwork };

/// What a phone would know by itself and a desktop has to be told; see docs/online.md for the file. Tests assign to
/// `Current()`; game code asks `Platform`.
struct DesktopSettings {
    static DesktopSettings& Current();

    /// Takes what the JSON file gives. A missing file is fine; a mistake is logged and leaves that setting as it was.
    void Load(const std::filesystem::path& file);

    /// The cloud backend, such as "http://127.0.0.1:8470". Empty to play on the local file alone.
    std::string server;
    /// The room service of every region, such as "ws://127.0.0.1:8471", unless `roomServers` names one for the region's
    /// token.
    std::string roomServer;
    std::map<std::string, std::string> roomServers;
    /// A PEM certificate to trust for the servers, in place of the system's.
    std::string serverCertificate;
    /// Seconds after which a request to the server fails.
    float serverTimeout = 3;

    PlatformKind platform = PlatformKind::Desktop;
    /// Empty for the build's own.
    std::string version;
    std::string osDescription = "Linux";
    /// Such as "pt_BR".
    std::string locale = "en_US";
    /// None to ask the system.
    std::optional<Reachability> reachability = Reachability::ViaLocalNetwork;
    SimulatedDevice device;

    /// Where asset packs are delivered from; empty for the content's own bundles.
    std::string assetPackFolder;
    /// The answer to "download over mobile data?"; none if the question cannot be put.
    std::optional<bool> allowCellularDownloads = true;
};

}
