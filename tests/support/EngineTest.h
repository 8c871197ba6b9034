#pragma once

#include "engine/assets/Assets.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvane::Bake {
class Sources;
}

namespace Corvane::Engine {

/// Collects the log instead of printing it. Errors that nobody has taken when it ends fail the test.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    /// The lines of that level since they were last taken.
    std::vector<std::string> Take(LogLevel level);

private:
    std::array<std::vector<std::string>, 4> lines;
    LogListener listener;
};

/// A new folder that is removed with all in it.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

/// The checkout that this program was built from.
std::filesystem::path SourceFolder();

/// A test with an application: a fixed clock and seed, every module's types (in the engine's own tests, the engine's
/// and the framework's only) and the game's baked content, but no scene loaded and nothing booted. Register a test's
/// own classes with `Types::Add<T>()`.
class EngineTest : public testing::Test {
public:
    explicit EngineTest(float frameTime = 1.0f / 60);
    ~EngineTest() override;

    /// Ends the application and starts another, on other baked content if a folder is given.
    void Restart(const std::filesystem::path& dataFolder = {});

    void Frames(int count = 1);
    void Seconds(float seconds);
    /// Runs frames until `done`; false if it takes more than `limit` seconds.
    [[nodiscard]] bool RunUntil(FunctionRef<bool()> done, float limit = 10);

    /// Bakes and checks `Kind Name:` entries as if they were in content/test. They can use and name the game's content.
    void AddContent(const std::string& yaml);
    /// Bakes the body of a template, and clones it into the active scene.
    Ref<SceneObject> Spawn(const std::string& yaml, Ref<SceneObject> parent = nullptr);

    std::vector<std::string> TakeErrors() { return log.Take(LogLevel::Error); }
    std::vector<std::string> TakeWarnings() { return log.Take(LogLevel::Warning); }

    LogCapture log;
    ScratchFolder scratch;
    std::optional<Application> application;

private:
    void AddEntries(Value file, bool needsGameContent);

    const float frameTime;
    std::vector<Value> addedFiles;
};

}
