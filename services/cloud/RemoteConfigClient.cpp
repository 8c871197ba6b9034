/*
 * Keeps the settings that the server can change, in three layers: defaults, active values and
 * fetched ones that wait for activation. The constructor loads the active values from the cache
 * file, Fetch asks the server when they are too old, and Activate puts the fetched set in force
 * and writes it to the cache. GetValue looks at active values first, then at defaults.
 */
#include "services/cloud/RemoteConfigClient.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "services/cloud/CloudClient.h"
#include "services/cloud/private/Json.h"

#include <charconv>

namespace Corvane::Services {
namespace {

std::filesystem::path CachePath() {
    return Folders::Data() / "RemoteConfigCache.json";
}

RemoteConfigClient::Values ValuesOf(const Json& object) {
    RemoteConfigClient::Values values;
    // Strings are taken as they are, since dump() would put quotes around them; true becomes
    // "true" and 3 becomes "3".
    for (const auto& [key, value] : object.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

template <class Number> Number NumberOf(const std::string& text) {
    Number number = 0;
    // On failure from_chars leaves the number at 0. It stops at the first character that does not
    // fit, so "12px" reads as 12, and as an integer "1.9" reads as 1.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

}

std::string_view NameOf(FetchFailureReason reason) {
    // The order must match the enum, whose value is the index.
    constexpr std::string_view Names[] = {"Invalid", "Throttled", "Error"};
    return Names[int(reason)];
}

double ConfigValue::AsDouble() const {
    return NumberOf<double>(text);
}

int64_t ConfigValue::AsLong() const {
    return NumberOf<int64_t>(text);
}

RemoteConfigClient& RemoteConfigClient::Instance() {
    return Singleton<RemoteConfigClient>();
}

RemoteConfigClient::RemoteConfigClient() {
    const FileResult<std::string> text = ReadFile(CachePath());
    if (!text) return;
    try {
        const Json cache = ParseObject(*text);
        // Set before the time is parsed, so values with an unreadable time still count as active.
        active = ValuesOf(cache.at("values"));
        fetchTime = DateTime::Parse(cache.at("fetchTime").get<std::string>()).value();
    } catch (const std::exception&) {
        Log::Warning("The cached remote configuration cannot be read and will be fetched again");
    }
}

Task<> RemoteConfigClient::SetDefaults(Values values) {
    defaults = std::move(values);
    co_return;
}

Task<> RemoteConfigClient::Fetch(TimeSpan cacheExpiration) {
    CloudClient& cloud = CloudClient::Instance();
    // A negative age means that the clock was put back; the cache must not live on because of that.
    const TimeSpan age = DateTime::UtcNow() - fetchTime;
    // With an expiration of zero this always asks, given a server.
    if (cloud.HasServer() && (age >= cacheExpiration || age < TimeSpan())) {
        info = {LastFetchStatus::Pending};
        // Fails at once so that the caller does not sit through a second time-out.
        if (cloud.IsUnresponsive()) {
            info = {LastFetchStatus::Failure, FetchFailureReason::Throttled};
            throw CloudError("The server has just failed to answer");
        }
        try {
            fetched = ValuesOf(ParseObject((co_await cloud.Send("GET", "/config")).body));
        } catch (const CloudError&) {
            info = {LastFetchStatus::Failure, FetchFailureReason::Error};
            throw;
        }
        // Moves only after a success, so a failed fetch is tried again on the next call.
        fetchTime = DateTime::UtcNow();
    }
    // Also reached when nothing was asked because the cache is young enough or no server is set.
    info = {LastFetchStatus::Success};
}

Task<bool> RemoteConfigClient::Activate() {
    if (!fetched) co_return false;
    const bool isNew = *fetched != active;
    // Emptying fetched makes a second Activate return false until another Fetch brings values.
    active = *std::exchange(fetched, std::nullopt);
    const Json cache{{"fetchTime", fetchTime.ToRoundTripString()}, {"values", active}};
    // The new values are already in force here; a failed write only means that the next launch
    // will not find them.
    if (const FileResult<> saved = co_await WriteFileSafelyInBackground(CachePath(), cache.dump()); !saved)
        throw CloudError(saved.error().Message());
    co_return isNew;
}

ConfigValue RemoteConfigClient::GetValue(const std::string& key) const {
    if (const auto found = active.find(key); found != active.end()) return {found->second, ValueSource::RemoteValue};
    if (const auto found = defaults.find(key); found != defaults.end())
        return {found->second, ValueSource::DefaultValue};
    // An unknown key gives an empty text with StaticValue as its source, which reads as false or
    // 0.
    return {};
}

}
