#pragma once

#include "engine/platform/DesktopSettings.h"

namespace Corvane::Project {

/// A machine to run the game on. Launching twice with one `home` is closing the game and opening it again.
struct GameLaunch {
    /// Starts the boot in the current application, whose types must be registered. Run frames until
    /// `Initializer::State()` has left `Running`.
    void Start() const;

    std::filesystem::path DataFolder() const { return home / "data"; }
    std::filesystem::path ConfigFolder() const { return home / "config"; }

    std::filesystem::path home;
    Engine::DesktopSettings settings;
    std::string launchAddress;
    /// The game stays in its initial state, for whoever starts a mini-game directly.
    bool withoutMenus = false;
};

}
