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
    bool quitRequested = false, quitting = false, paused = false, runInBackground = true;
    Signal<> afterFirstScene, quittingSignal, ending;
    Signal<bool> pauseChanged;
};

// Not an AppStatic, because it must outlast them all.
std::optional<State> current;

State& Current() {
    if (!current) throw InvalidOperationError("There is no application");
    return *current;
}

}

Application::Application(ApplicationOptions options) {
    if (current) throw InvalidOperationError("There is an application already");
    ResetAppStatics();
    if (options.dataFolder.empty()) {
        options.dataFolder =
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/cremio";
    }
    Time::Start(options.fixedFrameTime);
    const uint64_t seed = options.seed ? *options.seed : std::random_device()();
    Random::Shared() = Random(seed);
    Random::Cosmetic() = Random(~seed);
    current.emplace().options = std::move(options);
}

Application::~Application() {
    current->quitting = true;
    Log::Guarded("quitting", Quitting());
    Scenes::DestroyEverything();
    Scheduler::Clear();
    Log::Guarded("quitting", Ending());
    ResetAppStatics();
    current.reset();
    ResetAppStatics();
}

void Application::RunFrame(float realSeconds) {
    FrameProfile::BeginFrame();
    Time::BeginFrame(realSeconds);
    {
        const FrameSection section("begin");
        FrameLoop::Run(Phase::Begin);
    }
    // The window's events are still read, so that it can come back.
    if (Current().paused && !Current().runInBackground) return;

    {
        const FrameSection section("physics steps");
        while (Time::BeginFixedStep()) {
            {
                const FrameSection hooks("fixed update hooks");
                Lifecycle::RunFixedUpdateHooks();
            }
            {
                const FrameSection step("physics step");
                FrameLoop::Run(Phase::PhysicsStep);
            }
            {
                const FrameSection resumed("fixed step coroutines");
                Scheduler::Resume(Yield::Kind::FixedStep);
            }
            Time::EndFixedStep();
        }
        FrameLoop::Run(Phase::AfterPhysics);
    }
    {
        const FrameSection section("input");
        FrameLoop::Run(Phase::Input);
    }
    {
        const FrameSection section("update hooks");
        Lifecycle::RunUpdateHooks();
    }
    {
        const FrameSection section("coroutines");
        Scheduler::Resume(Yield::Kind::NextFrame);
    }
    {
        const FrameSection section("continuations");
        FrameLoop::Run(Phase::Continuations);
    }
    {
        const FrameSection section("tweens and animation");
        FrameLoop::Run(Phase::Tweens);
        FrameLoop::Run(Phase::Animation);
    }
    {
        const FrameSection section("late update hooks");
        Lifecycle::RunLateUpdateHooks();
    }
    {
        const FrameSection section("effects");
        FrameLoop::Run(Phase::Effects);
    }
    {
        const FrameSection section("layout");
        FrameLoop::Run(Phase::Layout);
    }
    {
        const FrameSection section("draw");
        FrameLoop::Run(Phase::Draw);
    }
    {
        const FrameSection section("end of frame");
        Scheduler::Resume(Yield::Kind::EndOfFrame);
        Scenes::DestroyDue();
        FrameLoop::Run(Phase::End);
    }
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
