/*
 * Upgrades stored user data one version at a time, either as JSON text or as a parsed value in
 * place. The factory collects one converter for each version between the two given and puts them
 * in a chain that runs them in order. Each step adds its key with a default value and raises the
 * stored version number. One missing or failing step fails the whole conversion.
 */
#include "app/user/storage/RawUserDataConverters.h"

#include "app/reports/IssueReporter.h"
#include "framework/core/json/JsonText.h"

namespace Corvane::Project {
namespace {

class RawUserDataConverterBase : public IRawUserDataConverter {
public:
    RawUserDataConverterBase(int inVersion, int outVersion) : inVersion(inVersion), outVersion(outVersion) {}

    int InVersion() const override { return inVersion; }
    int OutVersion() const override { return outVersion; }

private:
    int inVersion;
    int outVersion;
};

/// A step to a version that has one more key.
class KeyAddingConverter : public RawUserDataConverterBase {
public:
    // The outgoing version is always one higher, so a step cannot skip a version.
    KeyAddingConverter(int inVersion, std::string key, JsonValue value)
        : RawUserDataConverterBase(inVersion, inVersion + 1), key(std::move(key)), value(std::move(value)) {}

    // Parses the text, applies the in-place overload and prints the result. Text that does not
    // parse is reported and gives none, so the exception does not reach the caller.
    std::optional<std::string> Convert(const std::string& json) const override {
        try {
            JsonValue data = ParseJson(json);
            return Convert(data) ? std::optional(PrintJson(data)) : std::nullopt;
        } catch (const JsonParseError& error) {
            IssueReporter::ReportIssue("User Data Conversion Failure", error.what(), false);
            Log::Error(error.what());
            return std::nullopt;
        }
    }

    bool Convert(JsonValue& data) const override {
        // Checked before the first change, so a refused value is left as it was.
        if (!data.IsObject()) return false;
        data.Set(key, value);
        // The version moves together with the key, so that data which took this step is not taken
        // for the older form.
        data.Set("dataVersion", OutVersion());
        return true;
    }

private:
    std::string key;
    JsonValue value;
};

struct V1ToV2RawUserDataConverter : KeyAddingConverter {
    V1ToV2RawUserDataConverter() : KeyAddingConverter(1, "earnedRewardIds", JsonValue::Array()) {}
};

struct V2ToV3RawUserDataConverter : KeyAddingConverter {
    V2ToV3RawUserDataConverter() : KeyAddingConverter(2, "languageCodeOverride", "") {}
};

struct RawUserDataConverterChain : RawUserDataConverterBase {
    using RawUserDataConverterBase::RawUserDataConverterBase;

    std::optional<std::string> Convert(const std::string& json) const override {
        // Starts as a copy of the input, which makes the first dereference valid; later passes are
        // reached only while text holds a value. With no steps the input comes back unchanged.
        std::optional<std::string> text = json;
        for (const auto& step : converters) {
            text = step->Convert(*text);
            if (text) continue;
            Log::Error("Could not convert json from UserData version {} to {}.", step->InVersion(), step->OutVersion());
            break;
        }
        return text;
    }

    bool Convert(JsonValue& data) const override {
        for (const auto& step : converters) {
            if (step->Convert(data)) continue;
            Log::Error("Could not convert MutableData from UserData version {} to {}.", step->InVersion(),
                       step->OutVersion());
            // Steps that already ran are not undone, so after a failure the data may be partly
            // upgraded and should not be stored.
            return false;
        }
        return true;
    }

    // Must be in version order, as each step works on the output of the one before.
    std::vector<std::unique_ptr<IRawUserDataConverter>> converters;
};

}

std::unique_ptr<IRawUserDataConverter> RawUserDataConverterFactory::CreateRawUserDataConverter(int inVersion,
                                                                                               int outVersion) {
    auto chain = std::make_unique<RawUserDataConverterChain>(inVersion, outVersion);
    // From 1 to 3 this adds the steps for 1 and 2, giving 1 to 2 and then 2 to 3. From 3 to 3 it
    // adds none, and the chain changes nothing.
    for (int version = inVersion; version < outVersion; ++version) {
        if (!chain->converters.emplace_back(CreateToNextVersionRawUserDataConverter(version))) {
            Log::Error("A converter from version {} to version {}", inVersion, inVersion + 1);
            return nullptr;
        }
    }
    return chain;
}

std::unique_ptr<IRawUserDataConverter>
RawUserDataConverterFactory::CreateToNextVersionRawUserDataConverter(int inVersion) {
    switch (inVersion) {
    case 1: return std::make_unique<V1ToV2RawUserDataConverter>();
    case 2: return std::make_unique<V2ToV3RawUserDataConverter>();
    // No step leads on from this version. The factory above then gives up on the whole chain, so a
    // gap is found before data is touched.
    default: return nullptr;
    }
}

}
