#pragma once

#include "engine/core/Subscription.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/sequence/MiniGameSequenceStep.h"

namespace Corvane::Project {

class IBakingGoal;
class MiniGameBase;

/// One player's run of a challenge: the steps with their records, and those records rebuilt as hidden objects. After
/// the last step `GenerationResults` is the finished cake. Its owner calls `Cleanup`.
class MiniGameSequence final : public Object {
public:
    using StepRef = const Ref<MiniGameSequenceStep>&;
    using ResultsRef = const Ref<SequenceGenerationResults>&;

    /// It stands before its first step.
    MiniGameSequence(Ref<MiniGameSequenceConfig> config, bool includeBakingGoals);
    void Cleanup();

    const Ref<MiniGameSequenceConfig>& Config() const { return config; }
    bool UseTimerInSinglePlayer() const { return config->UseTimerInSinglePlayer(); }
    const std::vector<std::shared_ptr<IBakingGoal>>& BakingGoalTrackers() const { return bakingGoalTrackers; }
    /// It only wraps one mini-game, for a test start.
    bool IsDummySequence() const { return isDummySequence; }
    void MarkAsDummySequence() { isDummySequence = true; }

    const std::vector<std::shared_ptr<MiniGameSequenceStep>>& Steps() const { return steps; }
    int StepCount() const { return int(steps.size()); }
    int CurrentStepIndex() const { return currentStepIndex; }
    bool HasStarted() const { return currentStepIndex >= 0; }
    bool IsFinished() const { return currentStepIndex >= StepCount(); }
    bool IsLastStep() const { return currentStepIndex >= StepCount() - 1; }
    /// Throws before the first step and after the last, where the next three are empty.
    Ref<MiniGameSequenceStep> CurrentStep() const;
    Ref<MiniGameSequenceStep> GetStep(int index) const;
    Ref<MiniGameSequenceStep> GetCurrentStep() const { return GetStep(currentStepIndex); }
    Ref<MiniGameSequenceStep> GetPreviousStep() const { return IsFinished() ? nullptr : GetStep(currentStepIndex - 1); }
    /// The current one and all after it.
    std::vector<Ref<MiniGameSequenceStep>> GetRemainingSteps() const;
    /// -1 for a step of another sequence.
    int GetStepIndex(StepRef step) const;

    void AdvanceStep() { SetStep(currentStepIndex + 1, true); }
    void SetStep(int stepIndex, bool generate);
    /// Gives the current step the record of a player who did nothing, and rebuilds that.
    void GenerateNoInputResultsForCurrentStep();

    Ref<SequenceGenerationResults> GenerationResults() const { return generationResults; }
    /// Rebuilds the steps before it that are not rebuilt yet, and runs its own pre-step generators.
    void EnsureGenerationUntilStep(int stepId);
    void EnsureGenerationUntilCurrentStep() { EnsureGenerationUntilStep(currentStepIndex); }
    /// A separate set with just what the step depends on, for its mini-game to use up.
    std::shared_ptr<SequenceGenerationResults> GenerateReferenceResultsForMiniGame(StepRef step,
                                                                                   bool allowCachedResults);

    static void GenerateResultsForStep(StepRef step, ResultsRef results);
    static void GeneratePreStepGeneratorsForStep(StepRef step, ResultsRef results);
    static void GeneratePostStepGeneratorsForStep(StepRef step, ResultsRef results);

private:
    using StepList = std::vector<Ref<MiniGameSequenceStep>>;

    void AddReferences(const MiniGameSequenceStepConfig& stepConfig, StepList& found) const;
    static void EnsureStepDependenciesAreGenerated(ResultsRef results, StepRef step, StepList& visited, bool isRoot);
    void CreateBakingGoalTrackers();
    void OnMiniGameRegistered(Ref<MiniGameBase> miniGame);
    void OnMiniGameDeregistered(Ref<MiniGameBase> miniGame);

    Ref<MiniGameSequenceConfig> config;
    int currentStepIndex = -1;
    bool isDummySequence = false;
    std::vector<std::shared_ptr<MiniGameSequenceStep>> steps;
    std::vector<std::shared_ptr<IBakingGoal>> bakingGoalTrackers;
    std::shared_ptr<SequenceGenerationResults> generationResults;
    /// By step index.
    std::map<int, std::shared_ptr<SequenceGenerationResults>> stepToGenerationResults;
    Subscription miniGameRegistered;
    Subscription miniGameDeregistered;
};

}
