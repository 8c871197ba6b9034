#pragma once

#include "app/scenes/SceneConfig.h"
#include "engine/core/tasks/Cancellation.h"
#include "game/ui/windows/WindowService.h"

// The steps that the states' routines are made of.
namespace Corvane::Project {

class GenericMessageButtonConfig;
class GenericMessageConfig;

/// Each waits for the animation to end.
Steps ShowLoading();
Steps HideLoading();
Steps HideWindow(Ref<WindowID> id);

/// Makes it the active scene.
Steps LoadScene(Ref<SceneConfig> scene);
/// With its assets. Nothing happens if it is not loaded.
Steps UnloadScene(Ref<SceneConfig> scene);
/// Of the country that is selected on the world map.
Steps LoadCountrySet();
Steps UnloadCountrySet();

/// Shows a message and waits until it is gone. `onAnswered` hears whether `confirm` was pressed. A cancelled `token`
/// closes the message unanswered.
Steps Ask(Ref<GenericMessageConfig> message, Ref<GenericMessageButtonConfig> confirm, Action<bool> onAnswered,
          CancellationToken token = {});
Steps Tell(Ref<GenericMessageConfig> message);

}
