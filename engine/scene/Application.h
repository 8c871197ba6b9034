#pragma once

#include "engine/core/Signal.h"

#include <filesystem>
#include <optional>

namespace Corvane::Engine {

struct ApplicationOptions {
    /// Where the baked content is; by default share/cremio beside the program's bin folder.
    std::filesystem::path dataFolder;
    /// Above 0, every frame is this many seconds long whatever the real clock says.
    float fixedFrameTime = 0;
    /// Without one, every run differs.
    std::optional<uint64_t> seed;
    /// False in the baker, where content is loaded and checked but no game runs.
    bool isPlaying = true;
};

/// The running program: its clocks, scenes and frame loop, and the lifetime of every `AppStatic`. There is one at a
/// time, and the next one shares nothing with it.
class Application {
public:
    explicit Application(ApplicationOptions options = {});
    Application(const Application&) = delete;
    /// Raises `Quitting`, destroys every object with its hooks, raises `Ending`, and resets the statics.
    ~Application();

    /// Runs one frame. `realSeconds`, if not negative, is how long the last one is said to have taken.
    void RunFrame(float realSeconds = -1);

    static bool Exists();
    static const std::filesystem::path& DataFolder();
    static bool IsPlaying();

    /// Asks whoever runs the frames to stop.
    static void Quit();
    static bool QuitRequested();
    /// True while the application takes its scenes down.
    static bool IsQuitting();

    /// Whether it is in the background. The window reports changes.
    static bool IsPaused();
    static void SetPaused(bool paused);
    /// Whether frames go on while it is in the background; they do unless this is turned off.
    static bool RunInBackground();
    static void SetRunInBackground(bool value);

    /// Raised once, after the creation hooks of the first scene that is loaded.
    static Signal<>& AfterFirstScene();
    static Signal<bool>& PauseChanged();
    static Signal<>& Quitting();
    /// The scenes are gone and every static is still there.
    static Signal<>& Ending();
};

}
