/*
 * Collects what the steps and generators of one run have made, and remembers which of them have
 * run. Objects and marks are kept apart, because a step can be done without having made anything.
 * New objects can be parked under an inactive root, and `CleanupGeneratedResources` ends the set
 * by destroying that root.
 */
#include "game/minigames/core/storage/SequenceGenerationResults.h"

#include "game/minigames/core/storage/MiniGameResourceGenerator.h"

namespace Corvane::Project {

SequenceGenerationResults::SequenceGenerationResults(std::string parentName)
    : resultsParent(SceneObject::Create(std::move(parentName))),
      reparentableTransform(SceneObject::Create("Reparentable Root", resultsParent)) {
    // Whatever hangs below an inactive parent stays inactive in the scene, whatever its own
    // setting.
    resultsParent->SetActive(false);
    resultsParent->KeepAcrossLoads();
    // Switched off by itself too, so it would stay inactive even if moved away from the parent.
    reparentableTransform->SetActive(false);
}

SequenceGenerationResults::Objects
SequenceGenerationResults::GetResultsForStep(const Ref<MiniGameSequenceStep>& step) const {
    for (const auto& [owner, objects] : generationResults) {
        if (owner == step) return objects;
    }
    // Also the answer for a step that was marked but made nothing; `IsStepGenerated` tells the two
    // apart.
    return {};
}

void SequenceGenerationResults::AddResultToStep(const Ref<MiniGameSequenceStep>& step, Ref<SceneObject> result,
                                                bool reparent) {
    if (reparent) result->SetParent(reparentableTransform);
    MarkStepAsGenerated(step);
    for (auto& [owner, objects] : generationResults) {
        // `result` is moved only on this way out, so it is still whole for the new entry below.
        if (owner == step) return objects.push_back(std::move(result));
    }
    generationResults.emplace_back(step, Objects{result});
}

// The generator is not recorded with its object, nor marked as done.
void SequenceGenerationResults::AddResultToResourceGenerator(const Ref<MiniGameResourceGenerator>&,
                                                             Ref<SceneObject> result, bool reparent) {
    if (reparent) result->SetParent(reparentableTransform);
    generatorGenerationResults.push_back(std::move(result));
}

void SequenceGenerationResults::MarkStepAsGenerated(const Ref<MiniGameSequenceStep>& step) {
    if (!IsStepGenerated(step)) generatedSteps.push_back(step);
}

bool SequenceGenerationResults::IsStepGenerated(const Ref<MiniGameSequenceStep>& step) const {
    return std::ranges::find(generatedSteps, step) != generatedSteps.end();
}

void SequenceGenerationResults::MarkResourceGeneratorAsGenerated(const Ref<MiniGameResourceGenerator>& generator) {
    if (!IsResourceGeneratorGenerated(generator)) generatedGenerators.push_back(generator);
}

bool SequenceGenerationResults::IsResourceGeneratorGenerated(const Ref<MiniGameResourceGenerator>& generator) const {
    // Generators are matched by `EnumItem::Equals`, whereas steps are matched by reference.
    return std::ranges::any_of(generatedGenerators,
                               [&](const auto& other) { return EnumItem::Equals(other, generator); });
}

void SequenceGenerationResults::CleanupGeneratedResources() {
    for (const auto& [step, objects] : generationResults) {
        // Destroyed one by one, since an object that was added without `reparent`, or has been
        // moved since, would not go with the parent.
        for (const Ref<SceneObject>& object : objects) Destroy(object);
    }
    generationResults.clear();
    generatedSteps.clear();
    // Takes the reparentable root along, with whatever still hangs below it, and leaves the member
    // null.
    Destroy(std::exchange(resultsParent, nullptr));
}

}
