#pragma once

#include "engine/core/Subscription.h"
#include "game/minigames/core/lifecycle/MiniGame.h"

namespace Corvane::Project {

/// A mini-game of several inner steps, each with a countdown of its own, whose end advances instead of finishing.
///
/// Start a step with `SetCurrentStepTimer(d, d)`, `ResetStoredStepTimer()` and `StartTimer()`.
class MultiStepCore : public MiniGameCore {
public:
    bool IsAdvancingStep() const override { return startStepRoutine.Running() || advanceStepRoutine.Running(); }
    float GetRemainingStepTime() const { return gameTimer.CurrentTime; }
    void SetCurrentStepTimer(float time, float maxTime);
    void ResetStoredStepTimer();
    void OnSkipButtonClicked() { AdvanceStep(false); }

protected:
    /// Ends the current inner step and starts the next, or finishes the mini-game after the last.
    virtual void AdvanceStep(bool fromTimerElapsed) = 0;
    virtual void OnTimerFinished() { AdvanceStep(true); }
    void LogAdvanceStep(int innerStep) const;

    bool ManuallyManageTimer() const override { return true; }
    void OnMiniGameInitialize() override;
    void OnDestroy() override;

    Routine startStepRoutine, advanceStepRoutine;

private:
    void OnCountdownEnded();
    Subscription finished;
};

/// Can also split an inner step into equally timed sub-steps.
class SubStepsCore : public MultiStepCore {
public:
    int SubStepIndex() const { return subStepIndex; }
    int SubStepCount() const { return subStepCount; }
    bool IsInSubSteps() const { return isInSubSteps; }

protected:
    /// The first starts at once; after the last the inner step advances.
    void StartSubSteps(int count, float secondsEach);
    virtual void AdvanceSubStep(bool fromTimerElapsed = false);
    virtual void OnSubStepStarted(bool fromTimerElapsed);
    void CompletedSubsteps(bool fromTimerElapsed);
    void OnTimerFinished() override;

private:
    int subStepIndex = -1;
    int subStepCount = 0;
    float durationPerSubstep = 0;
    bool isInSubSteps = false;
};

template <class TConfig, class TStorage> class MultiStepMiniGame : public MiniGame<TConfig, TStorage, MultiStepCore> {};

template <class TConfig, class TStorage>
class MultiStepWithSubStepsMiniGame : public MiniGame<TConfig, TStorage, SubStepsCore> {};

}
