#pragma once

#include "engine/core/Object.h"

/// Leaves what mini-games do as breadcrumbs for crash reports. Nothing of it goes to the log.
namespace Corvane::Project::Logger {

enum class Level { DEBUG, INFO, WARNING, ERROR };

/// `INFO` at first.
Level GetLogLevel();
void SetLogLevel(Level level);

void LogDebug(std::string_view message);
void LogInfo(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

}
