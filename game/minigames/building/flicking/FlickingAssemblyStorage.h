#pragma once

#include "game/minigames/decorating/results/PlacementResults.h"

namespace Corvane::Project {

/// The flicked decorations, each relative to the earlier result that it stuck to.
class FlickingAssemblyStorage : public MiniGameStorage<PlacementResults> {
public:
    /// Puts the decorations back on the targets that the step references.
    void GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
    void GenerateNoInputResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
};

}
