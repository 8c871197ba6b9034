#pragma once

#include "engine/core/Signal.h"
#include "engine/platform/DesktopSettings.h"

#include <filesystem>
#include <string>

namespace Corvane::Engine {

/// A language and a country as the system gives them, such as "pt" and "BR".
struct SystemLocale {
    std::string language;
    std::string country;
};

/// Facts about the device, and the addresses that come into the application and go out of it.
namespace Platform {

PlatformKind Kind();
/// The installed version, such as "1.4.0".
std::string Version();
std::string OsDescription();
SystemLocale Locale();

Reachability InternetReachability();
inline bool IsInternetReachable() {
    return InternetReachability() != Reachability::NotReachable;
}

/// Shows a web page or a file in whatever handles it.
void OpenAddress(const std::string& address);
/// "file://" and the absolute path, with every byte but letters, digits, "-._~" and "/" escaped as "%XX".
std::string FileAddress(const std::filesystem::path& file);
/// Whoever does that showing: the desktop's handler in the game, a listener in a test.
Signal<const std::string&>& AddressOpened();

/// The link that started the application; empty for none.
const std::string& LaunchAddress();
void SetLaunchAddress(std::string address);
/// A link arrived while the application was running.
Signal<const std::string&>& LinkReceived();

/// Gives the memory that has been freed back to the system, so that the process shrinks once a scene has gone rather
/// than keeping its largest size. Takes some milliseconds: do it behind a loading screen.
void ReturnFreedMemory();

}
}
