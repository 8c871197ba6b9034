#pragma once

#include "engine/core/Object.h"

/// Remembers the tutorials that the player has seen, on the profile and on the device. After a reset only the device's
/// copy is read, so that they come back here while the profile keeps its flags.
namespace Corvane::Project::FtueFlagsManager {

inline constexpr const char* FREEFORM_MODE_UNLOCKED_PREFS_KEY = "FreeformModeUnlockedPlayerPrefsKey";
inline constexpr const char* USE_LOCAL_FTUE_FLAGS_PLAYER_PREFS_KEY = "UseLocalFTUEFlagsPlayerPrefsKey";

/// Saves the user.
void SetFlag(const std::string& key);
bool GetFlag(const std::string& key);
bool ShouldUseLocalFtueFlags();
void ResetDeviceFtueFlags();

}
