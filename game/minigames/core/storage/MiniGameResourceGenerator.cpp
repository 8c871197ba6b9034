/*
 * Copies the prefab and files the copy among the generators' objects.
 */
#include "game/minigames/core/storage/MiniGameResourceGenerator.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/storage/SequenceGenerationResults.h"

namespace Corvane::Project {

void GameObjectMiniGameResourceGenerator::Reflect(TypeBuilder<GameObjectMiniGameResourceGenerator>& type) {
    type.Base<MiniGameResourceGenerator>().Field("prefab", &GameObjectMiniGameResourceGenerator::prefab).Shorthand();
}

// The step plays no part. This does not mark the generator as done in `results`; that takes a
// separate call to `MarkResourceGeneratorAsGenerated`.
void GameObjectMiniGameResourceGenerator::Generate(Ref<MiniGameSequenceStep>, Ref<SequenceGenerationResults> results) {
    results->AddResultToResourceGenerator(this, Instantiate(prefab.Get()));
}

}
