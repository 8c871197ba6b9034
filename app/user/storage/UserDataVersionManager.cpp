/*
 * Reads the version number out of stored user data, either as raw text or as parsed JSON, and runs
 * a converter when the data is older than the current version. Both forms share ReadVersion, where
 * a negative number stands for a version that could not be read. Current data passes through
 * unchanged.
 */
#include "app/user/storage/UserDataVersionManager.h"

#include "app/reports/IssueReporter.h"
#include "app/user/storage/RawUserDataConverters.h"
#include "framework/core/json/JsonText.h"

namespace Corvane::Project::UserDataVersionManager {
namespace {

using RawUserDataConverterFactory::CreateRawUserDataConverter;

constexpr int CurrentVersion = UserData::CURRENT_DATA_VERSION;

JsonValue ParseOrNull(const std::string& json) {
    try {
        return ParseJson(json);
    } catch (const JsonParseError&) {
        // A default JsonValue is not an object, which is how the caller recognises text that
        // failed to parse.
        return {};
    }
}

int ReadVersion(const JsonValue& data, std::string_view whenMissing, std::string_view whenNotWhole) {
    const JsonValue* version = data.Find("dataVersion");
    // The clamp comes before the narrowing to int. A stored 5000000000 becomes 2147483647 and is
    // refused as too new instead of wrapping to some other version, and a stored -7 becomes -1.
    if (version && version->Kind() == JsonKind::Int64)
        return int(std::clamp<int64_t>(version->AsInt64(), -1, INT32_MAX));
    if (version)
        Log::Error("{}expected a whole number but found {}", whenNotWhole, ToString(version->Kind()));
    else
        Log::Error(whenMissing);
    return -1;
}

}

std::optional<std::string> UpdateRawUserDataIfNeeded(const std::string& json) {
    const int version = ExtractUserDataVersion(json);
    // ExtractUserDataVersion has already logged why, so nothing is added here.
    if (version < 0) return std::nullopt;
    if (version == CurrentVersion) return json;
    if (version > CurrentVersion) {
        Log::Error("User data json version higher than current version. Should this application be updated?");
        return std::nullopt;
    }
    const auto converter = CreateRawUserDataConverter(version, CurrentVersion);
    // A version pair without a converter and a converter that fails both end as none, and share
    // the one error below.
    const std::optional<std::string> converted = converter ? converter->Convert(json) : std::nullopt;
    if (!converted) Log::Error("User data json could not be converted to current version.");
    return converted;
}

// Converts in place, so `data` itself is what the caller goes on with after true. A version of -1
// is not turned away early here as it is for text; it goes on to the converter factory. A failed
// conversion is also reported as an issue.
bool UpdateRawUserDataIfNeeded(JsonValue& data) {
    const int version = ExtractUserDataVersion(data);
    if (version == CurrentVersion) return true;
    if (version > CurrentVersion) {
        Log::Error("User data MutableData version higher than current version. Should this application be updated?");
        return false;
    }
    const auto converter = CreateRawUserDataConverter(version, CurrentVersion);
    if (converter && converter->Convert(data)) return true;

    const std::string message = "User data MutableData could not be converted to current version";
    IssueReporter::ReportIssue("User Data Conversion Failure", message, false);
    Log::Error(message);
    return false;
}

int ExtractUserDataVersion(const std::string& json) {
    const JsonValue data = ParseOrNull(json);
    if (!data.IsObject()) {
        Log::Error("Json could not be parsed.");
        return -1;
    }
    return ReadVersion(data, "Data version could not be found in raw dictionary",
                       "Data version could not be parsed, error: ");
}

int ExtractUserDataVersion(const JsonValue& data) {
    return ReadVersion(data, "Data version not found in MutableData.",
                       "Data version in MutableData could not be parsed: ");
}

}
