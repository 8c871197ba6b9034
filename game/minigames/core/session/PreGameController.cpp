/*
 * Gives the screen before a mini-game its view of the running sequence and loads and unloads its
 * scene. The context keeps no sequence of its own but asks the game controller each time, so it
 * follows a change of session without being told.
 */
#include "game/minigames/core/session/PreGameController.h"

#include "app/scenes/SceneConfig.h"
#include "app/scenes/SceneService.h"
#include "game/Svc.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"

namespace Corvane::Project {

Ref<MiniGameSequence> PreGameContext::GetCurrentMiniGameSequence() const {
    return Svc::GameController()->CurrentMiniGameSequence();
}

Ref<MiniGameSequenceStep> PreGameContext::GetCurrentMiniGame() const {
    // Needs a session, unlike CurrentStep of the game controller, which is empty without one. The
    // same goes for the two methods below.
    return GetCurrentMiniGameSequence()->GetCurrentStep();
}

Ref<MiniGameSequenceStep> PreGameContext::LastPlayedMiniGame() const {
    return GetCurrentMiniGameSequence()->GetPreviousStep();
}

std::vector<Ref<MiniGameSequenceStep>> PreGameContext::GetRemainingMiniGames() const {
    return GetCurrentMiniGameSequence()->GetRemainingSteps();
}

void PreGameController::OnCreate() {
    // Other code finds the controller through the locator from here until OnDestroy takes it out
    // again.
    ServiceLocator::RegisterInstance<PreGameController>(this);
}

void PreGameController::OnDestroy() {
    ServiceLocator::RemoveInstance<PreGameController>(this);
}

Steps PreGameController::LoadPreGameScene() {
    return Svc::Scene()->LoadScene(SceneConfig::PreGame()->Scene());
}

Steps PreGameController::UnloadPreGameScene() {
    return Svc::Scene()->UnloadScene(SceneConfig::PreGame()->Scene(), true);
}

}
