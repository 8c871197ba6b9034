/*
 * Turns the end of a countdown into a move to the next step. The game timer's `Finished` leads to
 * `OnTimerFinished`, which advances the sub-step while sub-steps run and the inner step otherwise.
 * The last sub-step hands over to `AdvanceStep`.
 */
#include "game/minigames/core/lifecycle/MultiStepMiniGame.h"

#include "game/minigames/core/lifecycle/Logger.h"

namespace Corvane::Project {

void MultiStepCore::OnMiniGameInitialize() {
    finished = gameTimer.Finished += {this, &MultiStepCore::OnCountdownEnded};
}

void MultiStepCore::OnDestroy() {
    MiniGameCore::OnDestroy();
    finished.Reset();
}

void MultiStepCore::OnCountdownEnded() {
    // The countdown runs on under the banner.
    if (State() < MiniGameState::Finished) OnTimerFinished();
}

void MultiStepCore::SetCurrentStepTimer(float time, float maxTime) {
    gameTimer.Initialize(time, maxTime);
    alwaysOnTimer.Initialize(time, maxTime);
}

void MultiStepCore::ResetStoredStepTimer() {
    alwaysOnTimer.Reset();
    gameTimer.Reset();
}

void MultiStepCore::LogAdvanceStep(int innerStep) const {
    Logger::LogInfo(fmt::format("Advance to step {} - {}", innerStep, GetMiniGameInfo()));
}

// The index starts at -1 because `AdvanceSubStep` increments before it compares. With a count of 3
// it starts 0, 1 and 2, and the fourth call completes the run; a count of 0 completes at once.
void SubStepsCore::StartSubSteps(int count, float secondsEach) {
    subStepCount = count;
    isInSubSteps = true;
    subStepIndex = -1;
    durationPerSubstep = secondsEach;
    AdvanceSubStep(false);
}

void SubStepsCore::AdvanceSubStep(bool fromTimerElapsed) {
    if (++subStepIndex < subStepCount)
        OnSubStepStarted(fromTimerElapsed);
    else
        CompletedSubsteps(fromTimerElapsed);
}

void SubStepsCore::OnSubStepStarted(bool) {
    SetCurrentStepTimer(durationPerSubstep, durationPerSubstep);
    DispatchResetTimer();
    StartTimer();
}

void SubStepsCore::CompletedSubsteps(bool fromTimerElapsed) {
    // Cleared before advancing, because the next step may start sub-steps of its own and set it
    // again.
    isInSubSteps = false;
    AdvanceStep(fromTimerElapsed);
}

void SubStepsCore::OnTimerFinished() {
    if (isInSubSteps)
        AdvanceSubStep(true);
    else
        MultiStepCore::OnTimerFinished();
}

}
