/*
 * Reads stored paintings back and puts each on the rebuilt part whose GUID it carries. Records
 * pass through OnBeforeDeserialize, which brings the object form down to a bare list, and
 * FindFault rejects sizes out of range.
 */
#include "game/minigames/painting/modelpainting/ModelPaintingStorage.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"

namespace Corvane::Project {

void ModelPaintingResults::Reflect(TypeBuilder<ModelPaintingResults>& type) {
    type.Base<StepRecord>().Base<IJsonCallbacks>().Record().Mark(JsonContent{"generationResults"});
    type.Field("generationResults", &ModelPaintingResults::generationResults);
}

// Turns {"generationResults": [a, b]} into [a, b], and an object without that key into an empty
// list; a bare list passes unchanged. The list is moved out first because it lives inside the json
// that is then overwritten.
void ModelPaintingResults::OnBeforeDeserialize(JsonValue& json) {
    if (!json.IsObject()) return;
    JsonValue* list = json.Find("generationResults");
    JsonValue inner = list ? std::move(*list) : JsonValue(JsonValue::Array());
    json = std::move(inner);
}

std::string ModelPaintingResults::FindFault() const {
    for (const ModelPaintingResultData& painting : generationResults) {
        if (int(painting.textureSize) <= 0 || int(painting.textureSize) > int(TextureSize::Texture4096x4096))
            return "a painting of an unknown size";
    }
    return {};
}

void ModelPaintingStorage::GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) {
    const auto paintings = SerializableData();
    if (!paintings) return;
    const auto identifiables = MiniGameStepUtilities::GetComponentsInChildren<IIdentifiable>(step, results);
    for (const ModelPaintingResultData& painting : paintings->generationResults) {
        // A painting without a GUID matches no part, and one whose part is gone is skipped.
        const auto target = std::ranges::find_if(identifiables, [&](const Ref<IIdentifiable>& one) {
            return painting.targetGuid && one->GetGuid() == *painting.targetGuid;
        });
        if (target != identifiables.end()) painting.ApplyToGameObject((*target)->GetSceneObject());
    }
    results->MarkStepAsGenerated(step);
}

void ModelPaintingStorage::GenerateNoInputResults(Ref<MiniGameSequenceStep> step,
                                                  Ref<SequenceGenerationResults> results) {
    // With an empty list no part is painted, but the step is still marked as generated.
    SetResults({});
    GenerateResults(step, results);
}

}
