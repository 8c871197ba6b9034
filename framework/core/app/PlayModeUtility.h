#pragma once

#include "engine/scene/Application.h"

namespace Corvane::Framework {

enum class PlayModeState { ExitingPlayMode, EditMode, ExitingEditMode, PlayMode };

/// The game is always in play mode, and the baker in edit mode.
namespace PlayModeUtility {

inline bool IsPlayingOrWillChangePlaymode() {
    return Application::IsPlaying();
}
inline Framework::PlayModeState PlayModeState() {
    return Application::IsPlaying() ? PlayModeState::PlayMode : PlayModeState::EditMode;
}

}
}
