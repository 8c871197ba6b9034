/*
 * Makes the developer tools' classes known to the reflection system and sets up the lag simulation
 * figures once the first scene is there. RegisterModulesWithDevTools does the same after
 * registering the game's own modules.
 */
#include "devtools/DevTools.h"

#include "devtools/diagnostics/Framerate.h"
#include "devtools/diagnostics/TweakPanelFunctions.h"
#include "devtools/network/NetworkTweaks.h"
#include "devtools/panel/ReflectiveTweakPanel.h"
#include "devtools/panel/TweakPanelDisplayController.h"
#include "devtools/panel/TweakableUIBehaviour.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Application.h"
#include "framework/core/app/TweakPanelService.h"
#include "game/Modules.h"

namespace Corvane::Project {

void RegisterDevTools() {
    Types::Add<ReflectiveTweakPanel, TweakPanelDisplayController, TweakableUIBehaviour, TweakObjectActivator>();
    Types::Add<TweakPanelFunctions, TimeScaleTweakPanelFunctions, InputToSpeedUpTime>();
    Types::Add<FramerateCounter, FramerateColor, FramerateDisplay, FramerateGraph, FramerateLimiter, FPSCounter>();
    Types::Add<NetworkSystemTweakPanelFunctions, LagSimulationTweaks, LagSimulationWindow, SliderValue>();
    // The panel's use is asked about when the event fires, not at registration, so the answer is
    // the one that holds after the first scene.
    Application::AfterFirstScene().Subscribe([] {
        if (TweakPanelUse::UseTweakPanel()) LagSimulationTweaks::Init();
    });
}

void RegisterModulesWithDevTools() {
    RegisterModules();
    RegisterDevTools();
}

}
