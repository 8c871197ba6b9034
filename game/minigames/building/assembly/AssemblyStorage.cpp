/*
 * Rebuilds the decorated cake from stored placements when results are generated. The configured
 * default objects are shown, coloured and optionally moved first, and then the decorations are
 * generated under a new parent that is added to the step's results. A step without input stores an
 * empty placement set and goes through the same path.
 */
#include "game/minigames/building/assembly/AssemblyStorage.h"

#include "engine/core/Reflection.h"
#include "game/minigames/building/assembly/AssemblyMiniGameConfig.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/decorating/cookie/CookieDecorationStorage.h"
#include "game/minigames/decorating/effects/DecorationModifiers.h"
#include "game/minigames/decorating/results/PlacementResultGenerators.h"
#include "game/minigames/mixing/outputs/ColorOutputManager.h"

namespace Corvane::Project {

void AssemblyStorage::GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) {
    const auto placements = SerializableData();
    if (!placements) return;
    const auto config = GetAttachedConfig<IAssemblyMiniGameConfig>();

    const auto colors =
        MiniGameStepUtilities::GetComponentForId<ColorOutputManager>(config->ColorInputId(), step, results);
    for (const DefaultPlacementConfig& placement : config->DefaultPlacementConfigs()) {
        const Ref<SceneObject> object = MiniGameStepUtilities::GetObjectForId(placement.referenceId, step, results);
        // An id with no object in the results is passed over, and the rest still show.
        if (!object) continue;
        ShowAsResult(*object);
        ColorizeDecoration(*object, colors);
        // Without the override, the object keeps the transform it already has.
        if (placement.overrideTransform) placement.transformOverride.ApplyToLocalTransform(object);
    }

    // Collected after the default objects have been shown and moved, so placements are rebuilt
    // against their final poses.
    auto identifiables = GetIdentifiableObjectsFromResults(results);
    const auto parent = SceneObject::Create("AssemblyDecorationResults");
    PlacementResultGenerator::GenerateResults(identifiables, *placements, parent, results, step, colors);
    results->AddResultToStep(step, parent);
}

void AssemblyStorage::GenerateNoInputResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) {
    PlacementResults nothing;
    nothing.reconstructWithPhysics = false;
    // An empty set, not a missing one: GenerateResults returns at once without data, and the
    // default objects would then not be shown or coloured.
    SetSerializableData(std::move(nothing));
    DestroyCookie(step, results);
    GenerateResults(step, results);
}

void AssemblyStorage::DestroyCookie(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) {
    // A player who missed this step never placed the cookie, so it must not show on the cake.
    const auto cookies = MiniGameStepUtilities::GetComponentsInChildren<GeneratedCookie>(step, results);
    if (!cookies.empty()) Destroy(cookies.front()->Owner());
}

}
