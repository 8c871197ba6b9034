#pragma once

#include "framework/core/json/JsonValue.h"

#include <memory>
#include <optional>

namespace Corvane::Project {

using Framework::JsonValue;

/// Upgrades stored user data from one version to a later one, before it is read into a record.
class IRawUserDataConverter {
public:
    virtual ~IRawUserDataConverter() = default;

    virtual int InVersion() const = 0;
    virtual int OutVersion() const = 0;
    /// A file's text; none on failure.
    virtual std::optional<std::string> Convert(const std::string& json) const = 0;
    /// A cloud node's data, in place.
    virtual bool Convert(JsonValue& data) const = 0;
};

namespace RawUserDataConverterFactory {

/// None when a step is missing.
std::unique_ptr<IRawUserDataConverter> CreateRawUserDataConverter(int inVersion, int outVersion);
/// A new version of the stored form adds its step here.
std::unique_ptr<IRawUserDataConverter> CreateToNextVersionRawUserDataConverter(int inVersion);

}
}
