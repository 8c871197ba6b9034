/*
 * Wraps windows, scenes and messages into steps that can be awaited, so that a state's routine can
 * run them one after the other.
 */
#include "game/flow/FlowSteps.h"

#include "app/scenes/SceneService.h"
#include "game/flow/worldmap/WorldMapController.h"
#include "game/ui/messages/GenericMessageConfig.h"

namespace Corvane::Project {

Steps ShowLoading() {
    co_yield Svc::Window()->OpenAndWaitForShown(WindowID::Loading());
}

Steps HideLoading() {
    return HideWindow(WindowID::Loading());
}

Steps HideWindow(Ref<WindowID> id) {
    co_yield Svc::Window()->CloseAndWaitForHidden(id);
}

Steps LoadScene(Ref<SceneConfig> scene) {
    co_yield Svc::Scene()->LoadScene(scene->Scene());
}

Steps UnloadScene(Ref<SceneConfig> scene) {
    if (scene->Scene().IsValid()) co_yield Svc::Scene()->UnloadScene(scene->Scene(), true);
}

Steps LoadCountrySet() {
    co_yield Svc::Scene()->LoadScene(*Svc::WorldMapController()->SelectedCountry());
}

// Looks the selected country up again, so the selection must stay the same between loading and
// unloading; otherwise the set of another country would be unloaded.
Steps UnloadCountrySet() {
    co_yield Svc::Scene()->UnloadScene(*Svc::WorldMapController()->SelectedCountry(), true);
}

Steps Ask(Ref<GenericMessageConfig> message, Ref<GenericMessageButtonConfig> confirm, Action<bool> onAnswered,
          CancellationToken token) {
    const auto response = message->GetMessageContext()->WaitForResponse(true, token);
    co_yield response;
    // Anything but `confirm` counts as no, and the callback runs only once the response is
    // complete.
    onAnswered(response->SelectedMessageButtonConfig() == confirm);
}

Steps Tell(Ref<GenericMessageConfig> message) {
    co_yield message->GetMessageContext()->WaitForResponse();
}

}
