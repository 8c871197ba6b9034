#pragma once

#include "game/minigames/decorating/results/PlacementResults.h"

namespace Corvane::Project {

/// The decorations on the cake, relative to its root.
class AssemblyStorage : public MiniGameStorage<PlacementResults> {
public:
    /// Shows what stood on the turntable again, where it is, and rebuilds the decorations round it.
    void GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
    void GenerateNoInputResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
    /// Takes the first generated cookie of the referenced steps away.
    static void DestroyCookie(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results);
};

}
