/*
 * Rebuilds a step's result objects from the stored placements. The targets and visuals found under
 * the step go to the shared generator together with the placements, and one new parent object is
 * added to the step as the result. The no-input path stores an empty set first and then takes the
 * same route.
 */
#include "game/minigames/building/flicking/FlickingAssemblyStorage.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/core/storage/SequenceGenerationResults.h"
#include "game/minigames/core/targets/AssemblyTarget.h"
#include "game/minigames/decorating/results/PlacementResultGenerators.h"

namespace Corvane::Project {

void FlickingAssemblyStorage::GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) {
    const auto placements = SerializableData();
    // With nothing stored, the step gets no result object at all.
    if (!placements) return;
    const auto targets = MiniGameStepUtilities::GetComponentsInChildren<IAssemblyTarget>(step, results);
    const auto visuals = MiniGameStepUtilities::GetComponentsInChildren<IGeneratedDecorationVisual>(step, results);
    const auto parent = SceneObject::Create("FlickingAssemblyDecorationResults");
    PlacementResultVisualsGenerator::GenerateResults(*placements, parent, nullptr, targets, visuals);
    results->AddResultToStep(step, parent);
}

void FlickingAssemblyStorage::GenerateNoInputResults(Ref<MiniGameSequenceStep> step,
                                                     Ref<SequenceGenerationResults> results) {
    // The empty set replaces whatever was stored, so the call below passes its null check and
    // still adds a parent to the step.
    PlacementResults nothing;
    nothing.reconstructWithPhysics = false;
    SetSerializableData(std::move(nothing));
    GenerateResults(step, results);
}

}
