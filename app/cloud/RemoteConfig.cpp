/*
 * Loads the server's settings at start-up and answers reads by key. `InitializeRemoteConfig` hands
 * the defaults to the client, then runs the same fetch and activation that `ForceRefresh` can
 * start later. The typed getters go through `GetValue`, which logs when a value is only a default
 * or is not known at all.
 */
#include "app/cloud/RemoteConfig.h"

#include "app/cloud/RCValue.h"
#include "app/reports/IssueReporter.h"
#include "engine/core/AppStatic.h"
#include "framework/core/routines/Routine.h"

namespace Corvane::Project::RemoteConfig {
namespace {

using Services::LastFetchStatus;
using Services::RemoteConfigClient;
using Services::ValueSource;

constexpr TimeSpan DefaultCacheExpiration = TimeSpan::FromHours(3);

AppStatic<bool> initialized;
AppStatic<Routine> refreshRoutine;

void LogLastFetch(const Services::FetchInfo& info) {
    switch (info.status) {
    case LastFetchStatus::Success: return Log::Info("[CloudhubRC] Fetched successfully");
    case LastFetchStatus::Failure:
        return Log::Error("[CloudhubRC] Failed to fetch\nReason: {}", NameOf(info.failureReason));
    case LastFetchStatus::Pending: return Log::Warning("[CloudhubRC] Fetch in progress");
    }
}

Steps RefreshEnumerator(TimeSpan cacheExpiration) {
    Log::Info("[CloudhubRC] Fetching values");
    auto fetch = WaitForCompleted(RemoteConfigClient::Instance().Fetch(cacheExpiration));
    co_yield fetch;
    // A failed fetch is reported but does not end the routine: activation still runs.
    IssueReporter::ReportWaitForTaskFailureIfNeeded(fetch, "Cloudhub Remote Config Fetch Failure", true);

    Log::Info("[CloudhubRC] Activating values");
    auto activation = WaitForCompleted(RemoteConfigClient::Instance().Activate());
    co_yield activation;
    // `Result` throws after a failure, so it is read only when there was none to report.
    if (!IssueReporter::ReportWaitForTaskFailureIfNeeded(activation, "Cloudhub Remote Config Activation Failure",
                                                         true)) {
        Log::Info("[CloudhubRC] Remote config applied new values: {}", activation.Result());
    }
    LogLastFetch(RemoteConfigClient::Instance().Info());
}

}

Steps InitializeRemoteConfig() {
    if (*initialized) co_return;
    Log::Info("[CloudhubRC] Setting defaults");
    // Defaults go in before the fetch, so that a failed one still leaves values to read.
    co_yield WaitForCompleted(RemoteConfigClient::Instance().SetDefaults(RemoteConfigs::GetDefaults()));
    // A failed fetch or activation is reported inside and not passed on, so the flag below is set
    // even offline. Until then each read logs a warning.
    co_yield RefreshEnumerator(DefaultCacheExpiration);
    *initialized = true;
}

void ForceRefresh() {
    if (!refreshRoutine->Running()) *refreshRoutine = Routine::Start(RefreshEnumerator(TimeSpan()));
}

Services::ConfigValue GetValue(const std::string& key) {
    if (!*initialized) Log::Warning("[CloudhubRC] Key \"{}\" accessing remote config before init", key);
    const Services::ConfigValue value = RemoteConfigClient::Instance().GetValue(key);
    if (value.source == ValueSource::DefaultValue)
        Log::Warning("[CloudhubRC] Key \"{}\" found but not remotely. Using default", key);
    // The key has neither a server value nor a default. The client's static value is still
    // returned, so the log is the only sign of it.
    if (value.source == ValueSource::StaticValue) Log::Error("[CloudhubRC] Key \"{}\" not found", key);
    return value;
}

bool GetBool(const std::string& key) {
    return GetValue(key).AsBool();
}

double GetDouble(const std::string& key) {
    return GetValue(key).AsDouble();
}

int64_t GetLong(const std::string& key) {
    return GetValue(key).AsLong();
}

std::string GetString(const std::string& key) {
    return GetValue(key).text;
}

}
