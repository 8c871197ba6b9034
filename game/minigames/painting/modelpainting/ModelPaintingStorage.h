#pragma once

#include "framework/core/json/JsonMarks.h"
#include "game/minigames/core/storage/MiniGameStorage.h"
#include "game/minigames/painting/results/ModelPaintingResultData.h"

namespace Corvane::Project {

/// The paintings of a step, one for each painted part, in the order in which the game took the parts on. Written as
/// the bare list; a record of the older form, an object holding the list as `generationResults`, still reads.
struct ModelPaintingResults : StepRecord, IJsonCallbacks {
    static void Reflect(TypeBuilder<ModelPaintingResults>& type);
    std::string FindFault() const override;
    void OnBeforeDeserialize(JsonValue& json) override;

    std::vector<ModelPaintingResultData> generationResults;
};

/// Shows each stored painting again on the rebuilt part that it was made on.
class ModelPaintingStorage : public MiniGameStorage<ModelPaintingResults> {
public:
    void SetResults(std::vector<ModelPaintingResultData> results) {
        ModelPaintingResults record;
        record.generationResults = std::move(results);
        SetSerializableData(std::move(record));
    }
    void GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
    void GenerateNoInputResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
};

}
