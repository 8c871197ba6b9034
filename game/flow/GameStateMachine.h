#pragma once

#include "app/IGameFlow.h"
#include "framework/core/states/StateMachine.h"
#include "game/flow/GameState.h"

namespace Corvane::Project {

/// The game's top-level flow: `Svc::GameStateMachine()`. It enters `Initial` when it is created, and can be found from
/// its first frame.
class GameStateMachine final : public StateMachine<GameStates, GameState, GameStateMachine>, public IGameFlow {
public:
    /// For developers' shortcuts: ignores the table of transitions. Outside debug mode it only warns.
    void ForceTransitionTo(GameStates to);

    void EnterUserChange() override { TransitionTo(GameStates::ProcessUserChange); }
    void EnterDeepLink() override { TransitionTo(GameStates::DeepLink); }
    void ConfirmExitForDeepLink(Action<bool> confirmationCallback) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void AddStates();
    void AddTransitions();
};

}
