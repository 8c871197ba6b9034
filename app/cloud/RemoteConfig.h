#pragma once

#include "services/cloud/RemoteConfigClient.h"

/// Settings that the server can change without a new build. Game code reads them through the items of `RCValue`.
namespace Corvane::Project::RemoteConfig {

/// Registers the defaults, then fetches and activates. Offline, earlier values or the defaults stay in force.
Steps InitializeRemoteConfig();
/// Asks the server again, however young the cache. Does nothing while a refresh runs.
void ForceRefresh();

Services::ConfigValue GetValue(const std::string& key);
bool GetBool(const std::string& key);
double GetDouble(const std::string& key);
int64_t GetLong(const std::string& key);
std::string GetString(const std::string& key);

}
