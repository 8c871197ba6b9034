#pragma once

#include "engine/core/DateTime.h"
#include "services/cloud/Http.h"

#include <map>
#include <optional>

namespace Corvane::Services {

enum class ValueSource { StaticValue, RemoteValue, DefaultValue };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

std::string_view NameOf(FetchFailureReason reason);

/// A setting's value, kept as text. One that does not convert reads as false or 0.
struct ConfigValue {
    bool AsBool() const { return text == "true" || text == "1"; }
    double AsDouble() const;
    int64_t AsLong() const;

    std::string text;
    ValueSource source = ValueSource::StaticValue;
};

struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::Pending;
    FetchFailureReason failureReason = FetchFailureReason::Invalid;
};

/// Settings that the server can change. Fetched values take effect when they are activated, and last across launches.
class RemoteConfigClient : public Object {
public:
    using Values = std::map<std::string, std::string>;

    static RemoteConfigClient& Instance();
    RemoteConfigClient();

    Task<> SetDefaults(Values values);
    /// Asks the server unless the last fetch is younger than `cacheExpiration`, or there is no server to ask.
    Task<> Fetch(TimeSpan cacheExpiration);
    /// True when that changed any value. Faults when they cannot be stored for the next launch.
    Task<bool> Activate();

    const FetchInfo& Info() const { return info; }
    ConfigValue GetValue(const std::string& key) const;

private:
    Values defaults;
    Values active;
    std::optional<Values> fetched;
    DateTime fetchTime;
    FetchInfo info;
};

}
