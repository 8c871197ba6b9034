/*
 * Walks the objects that a step may see and looks up ids among them. The lookup is a visitor on
 * the same walk, so its order decides which object wins: referenced steps first, in their order,
 * then generators.
 */
#include "game/minigames/core/storage/MiniGameStepUtilities.h"

#include "game/minigames/core/sequence/MiniGameSequenceStep.h"

namespace Corvane::Project::MiniGameStepUtilities {

void IterateResults(StepRef step, ResultsRef results, FunctionRef<bool(const Ref<SceneObject>&)> visit) {
    const auto stopsAtOneOf = [&](SequenceGenerationResults::Objects objects) {
        // Empty references are skipped, so visitors may use the object without a check.
        return std::ranges::any_of(objects, [&](const Ref<SceneObject>& object) { return object && visit(object); });
    };
    for (const Ref<MiniGameSequenceStep>& referenced : step->ReferencedSteps()) {
        // Leaves the whole walk, so that the generators' objects are not visited after a hit.
        if (stopsAtOneOf(results->GetResultsForStep(referenced))) return;
    }
    stopsAtOneOf(results->GeneratorGenerationResults());
}

Ref<SceneObject> GetObjectForId(const Ref<ReferenceId>& referenceId, StepRef step, ResultsRef results) {
    Ref<SceneObject> found;
    if (!referenceId) return found;
    IterateResults(step, results, [&](const Ref<SceneObject>& result) {
        // Within one result the last decides.
        for (const auto& component : result->GetComponentsInChildren<IReferenceableComponent>(Inactive::Include)) {
            if (EnumItem::Equals(component->GetReferenceId(), referenceId)) found = component->GetSceneObject();
        }
        // A match ends the walk, so a later result can't replace it.
        return bool(found);
    });
    return found;
}

}
