#pragma once

#include "app/user/UserData.h"

/// Brings stored user data to the current version. Data from a newer version is refused, never downgraded.
namespace Corvane::Project::UserDataVersionManager {

/// None, with the reason logged, when it cannot be done.
std::optional<std::string> UpdateRawUserDataIfNeeded(const std::string& json);
bool UpdateRawUserDataIfNeeded(JsonValue& data);

/// -1 when there is none.
int ExtractUserDataVersion(const std::string& json);
int ExtractUserDataVersion(const JsonValue& data);

}
