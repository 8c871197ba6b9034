/*
 * Turns an event into one line of JSON and appends it to a local file, as long as a user is set.
 */
#include "services/telemetry/AnalyticsClient.h"

#include "engine/core/AppStatic.h"
#include "engine/core/DateTime.h"
#include "engine/platform/Folders.h"
#include "services/telemetry/RecordFile.h"

#include <nlohmann/json.hpp>

namespace Corvane::Services {

using Json = nlohmann::json;

AnalyticsClient& AnalyticsClient::Instance() {
    return Engine::Singleton<AnalyticsClient>();
}

std::filesystem::path AnalyticsClient::FilePath() {
    return Engine::Folders::Data() / "Reports/Analytics.jsonl";
}

void AnalyticsClient::Record(const AnalyticsEvent& event) const {
    if (!user) return;
    Json record{{"name", event.name},
                {"time", Engine::DateTime::UtcNow().ToRoundTripString()},
                {"environment", environment},
                {"parameters", Json::object()}};
    // Without consent the key is left out altogether.
    if (hasConsent) record["user"] = *user;
    for (const auto& [key, value] : event.parameters) {
        // The visitor keeps each value's type: true stays a boolean and 3 a number.
        record["parameters"][key] = std::visit([](const auto& plain) { return Json(plain); }, value);
    }
    // Invalid UTF-8 is replaced here, where the default handler would throw.
    AppendRecord(FilePath(), record.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}
