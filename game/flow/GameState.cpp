/*
 * Ties what a state starts to a `visit` object that is made on entering and dropped on leaving.
 */
#include "game/flow/GameState.h"

#include "game/flow/GameStateMachine.h"
#include "game/ui/screen/BackButtonUtility.h"

namespace Corvane::Project {

void GameState::EnterState(GameStates) {
    visit = std::make_shared<Object>();
    isLeaving = false;
    ServiceInjector::InjectInto(this);
    BackButtonUtility::Register({this, &GameState::OnBackKey});
}

void GameState::ExitState(GameStates) {
    BackButtonUtility::Deregister({this, &GameState::OnBackKey});
    listening.clear();
    visit.reset();
}

void GameState::TransitionTo(GameStates next) {
    StateMachine()->TransitionTo(next);
}

void GameState::TransitionOn(SafeEvent<>& event, GameStates next) {
    Listen(event, {this, [this, next] { TransitionTo(next); }});
}

void GameState::Leave(Steps steps) {
    // The flag is set and tested in one step, so the steps of a second call are dropped without
    // running.
    if (!std::exchange(isLeaving, true)) Run(std::move(steps));
}

void GameState::OnBackKey() {
    if (!isLeaving) OnBackButtonClick();
}

}
