/*
 * Holds the state of the one running application, takes it up and down in a strict order, and runs
 * the phases of a frame. The constructor fills `current` and the destructor empties it; the static
 * functions in between read and write it. A frame runs fixed steps first, then input, updates and
 * animation, then drawing, and destroys what is due at its end.
 */
#include "engine/scene/Application.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

#include <random>

namespace Corvane::Engine {
namespace {

struct State {
    ApplicationOptions options;
    // `quitRequested` is a wish that whoever runs the frames has to look at; `quitting` is set by
    // the destructor alone.
    bool quitRequested = false, quitting = false, paused = false, runInBackground = true;
    Signal<> afterFirstScene, quittingSignal, ending;
    Signal<bool> pauseChanged;
};

// Not an AppStatic, because it must outlast them all.
std::optional<State> current;

// Throws when there is no application. `Exists`, `IsPlaying` and `IsQuitting` look at `current`
// themselves, so they can answer false instead.
State& Current() {
    if (!current) throw InvalidOperationError("There is no application");
    return *current;
}

}

Application::Application(ApplicationOptions options) {
    // Checked before anything is reset, so a failed second application leaves the first one's
    // statics alone.
    if (current) throw InvalidOperationError("There is an application already");
    ResetAppStatics();
    if (options.dataFolder.empty()) {
        // Going up twice leaves the bin folder: /opt/game/bin/run gives /opt/game/share/cremio.
        options.dataFolder =
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/cremio";
    }
    Time::Start(options.fixedFrameTime);
    const uint64_t seed = options.seed ? *options.seed : std::random_device()();
    Random::Shared() = Random(seed);
    // Inverting the bits gives the second generator another start, while one given seed still
    // fixes both.
    Random::Cosmetic() = Random(~seed);
    current.emplace().options = std::move(options);
}

Application::~Application() {
    // Set before the signal, so that listeners and destruction hooks already see `IsQuitting`.
    current->quitting = true;
    Log::Guarded("quitting", Quitting());
    Scenes::DestroyEverything();
    Scheduler::Clear();
    Log::Guarded("quitting", Ending());
    // The statics go while `current` is still there, as their destructors may ask for it. Emptying
    // `current` then frees the listeners of its signals, which may make a static anew, hence the
    // second reset.
    ResetAppStatics();
    current.reset();
    ResetAppStatics();
}

void Application::RunFrame(float realSeconds) {
    // Each part of the frame is timed under its name, for whoever reads the frame's profile.
    const auto timed = [](std::string_view name, auto&& part) {
        const FrameSection section(name);
        part();
    };
    FrameProfile::BeginFrame();
    Time::BeginFrame(realSeconds);
    timed("begin", [] { FrameLoop::Run(Phase::Begin); });
    // The window's events are still read, so that it can come back.
    if (Current().paused && !Current().runInBackground) return;

    timed("physics steps", [&] {
        // This may run no step or several in one frame, but `AfterPhysics` runs once either way.
        while (Time::BeginFixedStep()) {
            timed("fixed update hooks", Lifecycle::RunFixedUpdateHooks);
            timed("physics step", [] { FrameLoop::Run(Phase::PhysicsStep); });
            timed("fixed step coroutines", [] { Scheduler::Resume(Yield::Kind::FixedStep); });
            Time::EndFixedStep();
        }
        FrameLoop::Run(Phase::AfterPhysics);
    });

    // Input comes after the fixed steps, so fixed update hooks see what the previous frame's input
    // phase left.
    timed("input", [] { FrameLoop::Run(Phase::Input); });
    timed("update hooks", Lifecycle::RunUpdateHooks);
    timed("coroutines", [] { Scheduler::Resume(Yield::Kind::NextFrame); });
    timed("continuations", [] { FrameLoop::Run(Phase::Continuations); });
    timed("tweens and animation", [] {
        FrameLoop::Run(Phase::Tweens);
        FrameLoop::Run(Phase::Animation);
    });
    // These run after tweens and animation, so they can build on what those moved in this frame.
    timed("late update hooks", Lifecycle::RunLateUpdateHooks);

    timed("effects", [] { FrameLoop::Run(Phase::Effects); });
    timed("layout", [] { FrameLoop::Run(Phase::Layout); });
    timed("draw", [] { FrameLoop::Run(Phase::Draw); });
    timed("end of frame", [] {
        // Resumed before the destruction, so that what these coroutines destroy can still go in
        // this frame. Both follow the drawing, so an object destroyed during an update is still
        // there to be drawn.
        Scheduler::Resume(Yield::Kind::EndOfFrame);
        Scenes::DestroyDue();
        FrameLoop::Run(Phase::End);
    });
}

bool Application::Exists() {
    return current.has_value();
}

const std::filesystem::path& Application::DataFolder() {
    return Current().options.dataFolder;
}

bool Application::IsPlaying() {
    return current && current->options.isPlaying;
}

void Application::Quit() {
    Current().quitRequested = true;
}

bool Application::QuitRequested() {
    return Current().quitRequested;
}

bool Application::IsQuitting() {
    return current && current->quitting;
}

bool Application::IsPaused() {
    return Current().paused;
}

void Application::SetPaused(bool paused) {
    // The new value is stored before the comparison: a repeated report raises nothing, and
    // listeners who ask `IsPaused` get the new answer.
    if (std::exchange(Current().paused, paused) == paused) return;
    Log::Guarded("a listener to pausing", [&] { PauseChanged()(paused); });
}

bool Application::RunInBackground() {
    return Current().runInBackground;
}

void Application::SetRunInBackground(bool value) {
    Current().runInBackground = value;
}

Signal<>& Application::AfterFirstScene() {
    return Current().afterFirstScene;
}

Signal<bool>& Application::PauseChanged() {
    return Current().pauseChanged;
}

Signal<>& Application::Quitting() {
    return Current().quittingSignal;
}

Signal<>& Application::Ending() {
    return Current().ending;
}

}
