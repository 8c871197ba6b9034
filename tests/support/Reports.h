#pragma once

#include "framework/core/json/JsonValue.h"

namespace Corvane::Project {

/// The names of the issues that the running application's data folder holds, oldest first.
std::vector<std::string> ReportedIssues();
/// Its analytics events, each with "name" and "parameters".
std::vector<Framework::JsonValue> RecordedEvents();
std::vector<std::string> RecordedEventNames();

}
