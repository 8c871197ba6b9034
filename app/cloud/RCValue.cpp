/*
 * Ties each remote setting to its key: `Value` asks `RemoteConfig` anew on each call, and
 * `GetDefaults` gathers the defaults that `RemoteConfig` registers at start-up.
 */
#include "app/cloud/RCValue.h"

#include "app/cloud/RemoteConfig.h"
#include "engine/core/Reflection.h"

namespace Corvane::Project {

void RCValue::Reflect(TypeBuilder<RCValue>& type) {
    type.Base<EnumItem>().Field("key", &RCValue::key).Required();
}

bool RCBoolValue::Value() const {
    return RemoteConfig::GetBool(Key());
}

double RCDoubleValue::Value() const {
    return RemoteConfig::GetDouble(Key());
}

int64_t RCLongValue::Value() const {
    return RemoteConfig::GetLong(Key());
}

std::string RCStringValue::Value() const {
    return RemoteConfig::GetString(Key());
}

std::map<std::string, std::string> RemoteConfigs::GetDefaults() {
    std::map<std::string, std::string> defaults;
    for (const Ref<RCValue>& item : Values()->Items()) {
        // An item of plain `RCValue` has no default and is left out; a long of 5 goes in as the
        // text "5".
        if (const auto value = item->DefaultValue()) defaults.emplace(item->Key(), *value);
    }
    return defaults;
}

}
