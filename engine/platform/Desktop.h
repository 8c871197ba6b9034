#pragma once

#include <string>

namespace Corvane::Engine {

/// Ties the application to the desktop it runs on: the player's real folders, the settings file, the locale, the
/// handler of addresses, and links from later launches. Tests and tools never call it.
///
/// False when the game was already running and took `launchAddress` over; this launch should then end.
[[nodiscard]] bool ConnectToDesktop(const std::string& launchAddress);

}
