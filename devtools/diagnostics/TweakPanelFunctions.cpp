/*
 * Puts general switches of the running game on the tweak panel. Reflect marks the class, one
 * read-only figure and the actions, and the static functions pass each action on to the display,
 * input, application, console or frame rate capper. No state is kept here.
 */
#include "devtools/diagnostics/TweakPanelFunctions.h"

#include "app/device/FramerateCapper.h"
#include "app/reports/LogConsole.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Display.h"
#include "engine/platform/Input.h"
#include "engine/scene/Application.h"
#include "framework/core/app/TweakPanelService.h"

namespace Corvane::Project {

void TweakPanelFunctions::Reflect(TypeBuilder<TweakPanelFunctions>& type) {
    using Self = TweakPanelFunctions;
    type.Base<Component>().Mark(TweakableClassAttribute{"Debug"});
    // The functions are static, so lambdas that take and ignore the instance adapt them to what
    // the type builder calls. The property has a getter only, so the cap is changed through the
    // two actions below.
    type.Property("CurrentFpsCap", [](Self&) { return CurrentFpsCap(); }).Mark(TweakableFieldAttribute{});
    const auto action = TweakActionAttribute{};
    // The console opens over the game, which the panel would hide.
    type.Method("OpenConsole", [](Self&) { OpenConsole(); })
        .Mark(TweakActionAttribute{.DoAfterAction = DoAfterAction::Close});
    type.Method("EnableRunInBackground", [](Self&) { EnableRunInBackground(); }).Mark(action);
    type.Method("DisableRunInBackground", [](Self&) { DisableRunInBackground(); }).Mark(action);
    type.Method("ToggleMultitouch", [](Self&) { ToggleMultitouch(); }).Mark(action);
    type.Method("SetFpsCapTo30", [](Self&) { SetFpsCapTo30(); }).Mark(action);
    type.Method("SetFpsCapTo60", [](Self&) { SetFpsCapTo60(); }).Mark(action);
}

// Reads the display's target directly and does not ask FramerateCapper, so it shows what is really
// set there, whoever set it.
int TweakPanelFunctions::CurrentFpsCap() {
    return Singleton<Display>().targetFrameRate;
}

void TweakPanelFunctions::OpenConsole() {
    LogConsole::Show();
}

void TweakPanelFunctions::EnableRunInBackground() {
    Application::SetRunInBackground(true);
}

void TweakPanelFunctions::DisableRunInBackground() {
    Application::SetRunInBackground(false);
}

// Flips whatever the input reports now, so it stays right when other code has changed the setting
// in between.
void TweakPanelFunctions::ToggleMultitouch() {
    Input::SetMultiTouch(!Input::MultiTouch());
}

void TweakPanelFunctions::SetFpsCapTo30() {
    FramerateCapper::SetFramerateCap(30);
}

void TweakPanelFunctions::SetFpsCapTo60() {
    FramerateCapper::SetFramerateCap(60);
}

// Only the class mark is registered; this type adds no fields or actions of its own.
void TimeScaleTweakPanelFunctions::Reflect(TypeBuilder<TimeScaleTweakPanelFunctions>& type) {
    type.Base<Component>().Mark(TweakableClassAttribute{"Time Scale"});
}

}
