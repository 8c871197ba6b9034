#include "game/flow/states/DeepLinkStates.h"

#include "app/links/DeepLinkService.h"
#include "game/flow/CleanUpUtilities.h"
#include "game/flow/FlowSteps.h"
#include "game/ui/messages/GenericMessageConfig.h"

namespace Corvane::Project {

void DeepLinkState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    Run(CleanUpAndTransition());
}

Steps DeepLinkState::CleanUpAndTransition() {
    co_yield CleanUpUtilities::CleanUpEnumerator(true);
    co_yield LoadScene(SceneConfig::MainMenu());
    const std::optional<DeepLink> link = Svc::DeepLink()->CurrentDeepLink();
    if (!link) Log::Error("DeepLink not set in DeepLinkState.");
    TransitionTo(link ? link->TargetState() : GameStates::MainMenu);
}

void DeepLinkToJoinGameState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    Run(SetupAndTransition());
}

Steps DeepLinkToJoinGameState::SetupAndTransition() {
    co_yield LoadScene(SceneConfig::MainMenu());
    GenericMessageConfig::MpGenericFailure()->GetMessageContext()->WaitForResponse();
    TransitionTo(GameStates::MainMenu);
}

}
