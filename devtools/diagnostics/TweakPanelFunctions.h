#pragma once

#include "engine/scene/Component.h"

namespace Corvane::Project {

/// General switches of the running game, for the panel.
class TweakPanelFunctions final : public Component {
public:
    static void Reflect(TypeBuilder<TweakPanelFunctions>& type);

    /// -1 when the screen sets the pace.
    static int CurrentFpsCap();
    static void OpenConsole();
    static void EnableRunInBackground();
    static void DisableRunInBackground();
    static void ToggleMultitouch();
    static void SetFpsCapTo30();
    static void SetFpsCapTo60();
};

/// The panel's block for the time scale.
class TimeScaleTweakPanelFunctions final : public Component {
public:
    static void Reflect(TypeBuilder<TimeScaleTweakPanelFunctions>& type);
};

/// Marks a scene where a held key may speed time up; it does nothing itself.
class InputToSpeedUpTime final : public Component {};

}
