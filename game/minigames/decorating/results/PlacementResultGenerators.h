#pragma once

#include "game/minigames/decorating/results/GeneratedDecorationVisual.h"
#include "game/minigames/decorating/results/PlacementResults.h"

namespace Corvane::Project {

class ColorOutputManager;

// The record may come from another player: an entry that can't be rebuilt is logged and left out. Stored poses become
// world poses, so `parent` should stand at the origin. The colours may be empty.

namespace PlacementResultGenerator {

/// Rebuilds whole decorations, and adds them to `existingIdentifiables`, the objects of earlier steps.
void GenerateResults(std::vector<Ref<IIdentifiable>>& existingIdentifiables, const PlacementResults& resultsInput,
                     const Ref<SceneObject>& parent, const Ref<SequenceGenerationResults>& generationResults,
                     const Ref<MiniGameSequenceStep>& step, const Ref<ColorOutputManager>& colorOutputManager);

}

namespace PlacementResultVisualsGenerator {

/// Rebuilds only their looks: under the target that each names if targets are given, and otherwise under `parent`.
void GenerateResults(const PlacementResults& resultsInput, const Ref<SceneObject>& parent,
                     const Ref<ColorOutputManager>& colorOutputManager,
                     const std::optional<std::vector<Ref<IAssemblyTarget>>>& assemblyTargets,
                     const GeneratedVisuals& generatedDecorationVisuals);

}
}
