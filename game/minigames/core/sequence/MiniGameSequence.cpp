/*
 * Runs through a challenge's steps and rebuilds their records as objects, each step in the order
 * pre-step generators, recorded data, post-step generators. One shared result set grows with the
 * current step, and separate sets, cached by step index, hold just what a single step depends on.
 * Each set remembers what has been generated in it, so repeated calls fill gaps instead of
 * building twice. Baking goal trackers, when wanted, listen to mini-games starting and finishing
 * until cleanup.
 */
#include "game/minigames/core/sequence/MiniGameSequence.h"

#include "framework/core/app/TweakPanelService.h"
#include "game/Svc.h"
#include "game/minigames/core/goals/BakingGoalConfig.h"
#include "game/minigames/core/session/GameController.h"
#include "game/minigames/core/storage/MiniGameResourceGenerator.h"

namespace Corvane::Project {

namespace {

void RunGenerators(const std::vector<Ref<MiniGameResourceGenerator>>& generators, MiniGameSequence::StepRef step,
                   MiniGameSequence::ResultsRef results) {
    for (const Ref<MiniGameResourceGenerator>& generator : generators) {
        // The mark is kept per result set, so a generator listed by several steps runs once in
        // each set, for whichever step comes first.
        if (results->IsResourceGeneratorGenerated(generator)) continue;
        generator->Generate(step, results);
        results->MarkResourceGeneratorAsGenerated(generator);
    }
}

}

MiniGameSequence::MiniGameSequence(Ref<MiniGameSequenceConfig> given, bool includeBakingGoals)
    : config(std::move(given)), generationResults(std::make_shared<SequenceGenerationResults>(config->Name())) {
    // `StepCount()` is read before the new step is added, so it is that step's index: 0, 1, 2 and
    // so on.
    for (const MiniGameSequenceStepConfig& stepConfig : config->Steps())
        steps.push_back(std::make_shared<MiniGameSequenceStep>(StepCount(), this, stepConfig));
    // Needs a second pass, since a reference is looked up in `steps` and could point at a step
    // that the first loop had not made yet.
    for (const auto& step : steps) {
        StepList referenced;
        AddReferences(step->StepConfig(), referenced);
        step->SetReferencedSteps(std::move(referenced));
    }
    if (includeBakingGoals) CreateBakingGoalTrackers();
}

void MiniGameSequence::AddReferences(const MiniGameSequenceStepConfig& stepConfig, StepList& found) const {
    for (const MiniGameSequenceStepReference& reference : stepConfig.References()) {
        if (reference.stepGuid.empty()) continue;
        const Ref<MiniGameSequenceStep> step = GetStep(config->GetStepIdByReferenceGuid(reference.stepGuid));
        // Skipping what is already found removes duplicates and also ends the recursion when
        // references form a circle. If step 3 refers to 1 and 1 to 0, step 3 gets {1, 0}.
        if (!step || std::ranges::find(found, step) != found.end()) continue;
        found.push_back(step);
        AddReferences(step->StepConfig(), found);
    }
}

void MiniGameSequence::CreateBakingGoalTrackers() {
    miniGameRegistered = Svc::GameController()->MiniGameRegisteredEvent +=
        {this, &MiniGameSequence::OnMiniGameRegistered};
    miniGameDeregistered = Svc::GameController()->MiniGameDeregisteredEvent +=
        {this, &MiniGameSequence::OnMiniGameDeregistered};
    for (const Ref<BakingGoalConfig>& goal : config->GetBakingGoalConfigs()) {
        const std::shared_ptr<IBakingGoal> tracker = goal->CreateBakingGoal();
        tracker->Initialize(goal);
        bakingGoalTrackers.push_back(tracker);
        if (Svc::TweakPanel.IsReady()) Svc::TweakPanel()->RegisterTweakableObject(tracker);
    }
}

void MiniGameSequence::OnMiniGameRegistered(Ref<MiniGameBase> miniGame) {
    for (const auto& tracker : bakingGoalTrackers) tracker->MiniGameStarted(miniGame);
}

void MiniGameSequence::OnMiniGameDeregistered(Ref<MiniGameBase> miniGame) {
    for (const auto& tracker : bakingGoalTrackers) tracker->MiniGameFinished(miniGame);
}

void MiniGameSequence::Cleanup() {
    // The subscriptions go first, so the trackers hear of no mini-game while the rest is taken
    // down.
    miniGameRegistered.Reset();
    miniGameDeregistered.Reset();
    generationResults->CleanupGeneratedResources();
    // Takes the sets out of the map, so a later request for a step's results finds no entry and
    // builds a new set.
    for (const auto& [index, results] : std::exchange(stepToGenerationResults, {}))
        results->CleanupGeneratedResources();
    if (!Svc::TweakPanel.IsReady()) return;
    for (const auto& tracker : bakingGoalTrackers) Svc::TweakPanel()->UnregisterTweakableObject(tracker);
}

Ref<MiniGameSequenceStep> MiniGameSequence::CurrentStep() const {
    if (!GetCurrentStep()) throw ArgumentError("{} has no step {}", config->Name(), currentStepIndex);
    return GetCurrentStep();
}

Ref<MiniGameSequenceStep> MiniGameSequence::GetStep(int index) const {
    return index >= 0 && index < StepCount() ? steps[index] : nullptr;
}

std::vector<Ref<MiniGameSequenceStep>> MiniGameSequence::GetRemainingSteps() const {
    // The clamp keeps the range valid at both ends: -1, before the start, gives all steps, and an
    // index past the last gives none.
    return {steps.begin() + std::clamp(currentStepIndex, 0, StepCount()), steps.end()};
}

int MiniGameSequence::GetStepIndex(StepRef step) const {
    // An index alone proves nothing, as a step of another sequence may have the same one; the step
    // found there must be this very object.
    return step && GetStep(step->StepIndex()) == step ? step->StepIndex() : -1;
}

void MiniGameSequence::SetStep(int stepIndex, bool generate) {
    currentStepIndex = stepIndex;
    // Without `generate` just the index moves, and the earlier steps stay as they are until
    // someone asks for them.
    if (generate) EnsureGenerationUntilStep(stepIndex);
}

void MiniGameSequence::GenerateNoInputResultsForCurrentStep() {
    const Ref<MiniGameSequenceStep> step = CurrentStep();
    GeneratePreStepGeneratorsForStep(step, generationResults);
    step->DataStorage()->GenerateNoInputResults(step, generationResults);
    GeneratePostStepGeneratorsForStep(step, generationResults);
}

void MiniGameSequence::EnsureGenerationUntilStep(int stepId) {
    // With 5 steps, a `stepId` of 5 rebuilds all of them, and the lookup below finds no step whose
    // pre-step generators should run.
    for (int i = 0; i < std::min(stepId, StepCount()); ++i) {
        if (!generationResults->IsStepGenerated(steps[i])) GenerateResultsForStep(steps[i], generationResults);
    }
    if (const Ref<MiniGameSequenceStep> step = GetStep(stepId))
        GeneratePreStepGeneratorsForStep(step, generationResults);
}

void MiniGameSequence::GenerateResultsForStep(StepRef step, ResultsRef results) {
    GeneratePreStepGeneratorsForStep(step, results);
    step->DataStorage()->GenerateResults(step, results);
    GeneratePostStepGeneratorsForStep(step, results);
}

void MiniGameSequence::GeneratePreStepGeneratorsForStep(StepRef step, ResultsRef results) {
    RunGenerators(step->StepConfig().PreStepResourceGenerators(), step, results);
}

void MiniGameSequence::GeneratePostStepGeneratorsForStep(StepRef step, ResultsRef results) {
    RunGenerators(step->StepConfig().PostStepResourceGenerators(), step, results);
}

std::shared_ptr<SequenceGenerationResults>
MiniGameSequence::GenerateReferenceResultsForMiniGame(StepRef step, bool allowCachedResults) {
    // A reference to the map's entry, created empty on first use, so the assignment below also
    // fills the cache.
    std::shared_ptr<SequenceGenerationResults>& results = stepToGenerationResults[step->StepIndex()];
    if (results && allowCachedResults && !results->IsCleanedUp()) return results;
    // Must come before the entry is replaced, because `Cleanup` reaches only the sets that are
    // still in the map.
    if (results) results->CleanupGeneratedResources();
    results = std::make_shared<SequenceGenerationResults>(fmt::format("MiniGameResults_{}", step->StepIndex()));
    StepList visited;
    // Dependencies come before the step's own pre-step generators, so those run on a set that
    // already holds what the step refers to.
    EnsureStepDependenciesAreGenerated(results, step, visited, true);
    GeneratePreStepGeneratorsForStep(step, results);
    return results;
}

void MiniGameSequence::EnsureStepDependenciesAreGenerated(ResultsRef results, StepRef step, StepList& visited,
                                                          bool isRoot) {
    // Stops at a step already entered, so references in a circle come to an end.
    if (std::ranges::find(visited, step) != visited.end()) return;
    visited.push_back(step);
    for (StepRef dependency : step->ReferencedSteps()) {
        if (!results->IsStepGenerated(dependency))
            EnsureStepDependenciesAreGenerated(results, dependency, visited, false);
    }
    // Runs after the loop, so a step is generated once its dependencies have been. The root is
    // left out, as its mini-game has yet to be played with this set: if it refers to 2 and 2 to 0,
    // then 0 and 2 are generated, in that order.
    if (!isRoot && !results->IsStepGenerated(step)) GenerateResultsForStep(step, results);
}

}
