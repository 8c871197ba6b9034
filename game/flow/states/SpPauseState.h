#pragma once

#include "game/flow/states/VolumeState.h"

namespace Corvane::Project {

/// The pause window: resume, restart, quit and the volumes.
class SpPauseState final : public VolumeState {
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnBackButtonClick() override { Resume(); }

    /// A question is open, or was answered with yes.
    bool IsBusy() const { return questionRoutine.Running() || IsLeaving(); }
    void Resume();
    void OnRestartClicked();
    void OnQuitClicked();
    Steps StopAndCover();
    Steps UnloadToRestartEnumerator();
    Steps UnloadToLocationReveal();

    GameStates pausedState = GameStates::SpInGame;
    Routine questionRoutine;
};

}
