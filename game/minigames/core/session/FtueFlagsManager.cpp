/*
 * Writes each flag to the user and to the device, and lets one device preference decide which of
 * the two is read.
 */
#include "game/minigames/core/session/FtueFlagsManager.h"

#include "app/user/UserService.h"
#include "engine/platform/Preferences.h"
#include "game/Svc.h"
#include "game/narrative/DialogueConfig.h"

namespace Corvane::Project::FtueFlagsManager {

void SetFlag(const std::string& key) {
    Svc::User()->CurrentUser()->SetFlag(key);
    Preferences::SetInt(key, 1);
    Svc::User()->Save();
}

bool GetFlag(const std::string& key) {
    // On the device a key counts by being there, whatever its value, so a reset has to delete keys
    // and not set them to 0.
    return ShouldUseLocalFtueFlags() ? Preferences::HasKey(key) : Svc::User()->CurrentUser()->GetFlag(key);
}

bool ShouldUseLocalFtueFlags() {
    return Preferences::GetInt(USE_LOCAL_FTUE_FLAGS_PLAYER_PREFS_KEY) > 0;
}

void ResetDeviceFtueFlags() {
    for (const Ref<DialogueConfig>& dialogue : DialogueConfig::Values()->Items())
        Preferences::DeleteKey(dialogue->StorageKey());
    Preferences::DeleteKey(FREEFORM_MODE_UNLOCKED_PREFS_KEY);
    Preferences::SetInt(USE_LOCAL_FTUE_FLAGS_PLAYER_PREFS_KEY, 1);
}

}
