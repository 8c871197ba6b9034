/*
 * Keeps a stack of actions and, on an update in which the back key went down, runs the newest one.
 * Registering also starts the watch on the key if it isn't running. An action can be in the stack
 * once; a repeated or unmatched call is logged and leaves the stack as it was.
 */
#include "game/ui/screen/BackButtonUtility.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "framework/core/app/ApplicationUtility.h"

namespace Corvane::Project::BackButtonUtility {
namespace {

AppStatic<std::vector<Action<>>> listeners;
AppStatic<bool> watching;

void CheckBackButton() {
    if (!IsBackButtonPressed()) return;
    // An action whose owner has gone must not swallow the key for good.
    std::erase_if(*listeners, [](const Action<>& listener) { return listener.WasSet() && !listener; });
    // Runs a copy, since the action may deregister itself and so destroy the stored one in the
    // middle of its call.
    if (!listeners->empty()) Action<>(listeners->back())();
}

}

void Register(Action<> callback) {
    InitializeOnLoad();
    if (std::ranges::find(*listeners, callback) != listeners->end())
        return Log::Error("Trying to register an action which is already registered.");
    listeners->push_back(std::move(callback));
}

void Deregister(const Action<>& callback) {
    if (std::erase(*listeners, callback) == 0) Log::Error("Trying to deregister an action which is not registered.");
}

bool IsBackButtonPressed() {
    return Input::KeyPressed(Key::Escape);
}

void InitializeOnLoad() {
    if (!std::exchange(*watching, true)) ApplicationUtility::OnUpdateEvent().Subscribe(&CheckBackButton);
}

}
