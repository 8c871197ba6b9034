#include "devtools/DevTools.h"

#include "app/Modules.h"
#include "devtools/diagnostics/Framerate.h"
#include "devtools/diagnostics/TweakPanelFunctions.h"
#include "devtools/panel/ReflectiveTweakPanel.h"
#include "devtools/panel/TweakPanelDisplayController.h"
#include "devtools/panel/TweakableUIBehaviour.h"
#include "engine/core/Reflection.h"

namespace Corvane::Project {

void RegisterDevTools() {
    Types::Add<ReflectiveTweakPanel, TweakPanelDisplayController, TweakableUIBehaviour, TweakObjectActivator>();
    Types::Add<TweakPanelFunctions, TimeScaleTweakPanelFunctions, InputToSpeedUpTime>();
    Types::Add<FramerateCounter, FramerateColor, FramerateDisplay, FramerateGraph, FramerateLimiter, FPSCounter>();
}

void RegisterModulesWithDevTools() {
    RegisterModules();
    RegisterDevTools();
}

}
