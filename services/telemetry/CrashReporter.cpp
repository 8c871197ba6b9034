/*
 * Keeps a short trail of breadcrumbs in memory and writes it with each issue as one line of JSON
 * to a local file.
 */
#include "services/telemetry/CrashReporter.h"

#include "engine/core/AppStatic.h"
#include "engine/core/DateTime.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"
#include "services/telemetry/RecordFile.h"

#include <nlohmann/json.hpp>

namespace Corvane::Services {
namespace {

using Json = nlohmann::json;

constexpr size_t MaxBreadcrumbs = 25;

}

CrashReporter& CrashReporter::Instance() {
    return Engine::Singleton<CrashReporter>();
}

std::filesystem::path CrashReporter::FilePath() {
    return Engine::Folders::Data() / "Reports/Issues.jsonl";
}

void CrashReporter::LeaveBreadcrumb(std::string text) {
    breadcrumbs.push_back(std::move(text));
    // The 26th breadcrumb pushes out the oldest, so the trail stays in order and ends with the
    // latest.
    if (breadcrumbs.size() > MaxBreadcrumbs) breadcrumbs.pop_front();
}

void CrashReporter::Notify(const std::string& name, const std::string& message, const std::string& stackTrace) const {
    // The breadcrumbs are copied and not cleared, so two issues in a row can share them.
    const Json report{{"name", name},
                      {"message", message},
                      {"stackTrace", stackTrace},
                      {"breadcrumbs", breadcrumbs},
                      {"time", Engine::DateTime::UtcNow().ToRoundTripString()},
                      {"version", Engine::Platform::Version()}};
    // No indentation keeps the report on one line, and invalid UTF-8 is replaced instead of
    // throwing.
    AppendRecord(FilePath(), report.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}
