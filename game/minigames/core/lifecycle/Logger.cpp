/*
 * Sends messages to the SDK as breadcrumbs, if they reach a threshold that all callers share.
 */
#include "game/minigames/core/lifecycle/Logger.h"

#include "engine/core/AppStatic.h"
#include "services/profile/VistaraSdk.h"

namespace Corvane::Project::Logger {
namespace {

struct Threshold {
    Level level = Level::INFO;
};

void Write(std::string_view message, Level level) {
    Services::VistaraSdk& sdk = Services::VistaraSdk::Instance();
    // Levels compare in the order of their declaration: at `INFO`, `DEBUG` is dropped and the
    // other three pass. What comes before the SDK is initialized is lost, not kept for later.
    if (GetLogLevel() <= level && sdk.IsInitialized()) sdk.LeaveBreadcrumb(fmt::format("[MINIGAME] {}", message));
}

}

Level GetLogLevel() {
    return Singleton<Threshold>().level;
}

void SetLogLevel(Level level) {
    Singleton<Threshold>().level = level;
}

void LogDebug(std::string_view message) {
    Write(message, Level::DEBUG);
}

void LogInfo(std::string_view message) {
    Write(message, Level::INFO);
}

void LogWarning(std::string_view message) {
    Write(message, Level::WARNING);
}

void LogError(std::string_view message) {
    Write(message, Level::ERROR);
}

}
