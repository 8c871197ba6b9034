#pragma once

#include "game/minigames/mixing/results/MixingResult.h"

namespace Corvane::Project {

/// The storage of every game that mixes in tins. Its config must be an `IMixingIngredientsMiniGameConfig`.
class MixingIngredientsStorage : public MiniGameStorage<MixingResults> {
public:
    void StoreMixingResults(std::shared_ptr<MixingResults> results) { SetSerializableData(std::move(results)); }

    void GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
    /// The first layer is baked empty, and the others not at all.
    void GenerateNoInputResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
};

}
