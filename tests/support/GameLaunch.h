#pragma once

#include "engine/platform/DesktopSettings.h"

namespace Corvane::Project {

/// A machine to run the game on. Launching twice with one `home` is closing the game and opening it again.
struct GameLaunch {
    /// Starts the boot in the current application, whose types must be registered. Run frames until
    /// `Initializer::State()` has left `Running`.
    void Start() const;

    std::filesystem::path DataFolder() const { return folder.value_or(home / "data"); }
    std::filesystem::path ConfigFolder() const { return folder.value_or(home / "config"); }

    std::filesystem::path home;
    /// Holds both the data and the settings, in place of the folders in `home`.
    std::optional<std::filesystem::path> folder;
    Engine::DesktopSettings settings;
    std::string launchAddress;
    /// The game stays in its initial state, for whoever starts a mini-game directly.
    bool withoutMenus = false;
    /// Every frame is drawn, offscreen, as a device draws it, at this size.
    std::optional<Engine::Vector2Int> drawnAt;
};

}
