#pragma once

#include "framework/core/enums/Enum.h"
#include "generated/RemoteConfigs.h"

#include <map>

namespace Corvane::Project {

/// A setting that the server can change: its key there, and its default.
///
///     RCValue::EnableSharingCakeResult().As<RCBoolValue>()->Value()
class RCValue : public EnumItem, public RemoteConfigsAccessors<RCValue> {
public:
    static void Reflect(TypeBuilder<RCValue>& type);

    const std::string& Key() const { return key; }
    /// As text, which is how the client keeps values.
    virtual std::optional<std::string> DefaultValue() const { return std::nullopt; }

private:
    std::string key;
};

template <class T> class RCTypedValue : public RCValue {
public:
    static void Reflect(TypeBuilder<RCTypedValue>& type) {
        type.template Base<RCValue>().Field("defaultValue", &RCTypedValue::defaultValue);
    }

    std::optional<std::string> DefaultValue() const override { return fmt::format("{}", defaultValue); }

private:
    T defaultValue{};
};

struct RCBoolValue : RCTypedValue<bool> {
    bool Value() const;
};

struct RCDoubleValue : RCTypedValue<double> {
    double Value() const;
};

struct RCLongValue : RCTypedValue<int64_t> {
    int64_t Value() const;
};

struct RCStringValue : RCTypedValue<std::string> {
    std::string Value() const;
};

class RemoteConfigs : public Enum<RCValue> {
public:
    /// Of two items with one key, the first counts.
    static std::map<std::string, std::string> GetDefaults();
};

}
