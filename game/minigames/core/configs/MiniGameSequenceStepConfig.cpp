/*
 * Keeps a step's identity and works out how long it may last. The guid is assigned on
 * construction, and again before storing if it is empty, so that other steps have something to
 * refer to.
 */
#include "game/minigames/core/configs/MiniGameSequenceStepConfig.h"

#include "engine/core/Reflection.h"
#include "game/distractions/DistractionConfig.h"
#include "game/minigames/core/configs/MiniGameConfig.h"
#include "game/minigames/core/references/Identifiable.h"
#include "game/minigames/core/storage/MiniGameResourceGenerator.h"

namespace Corvane::Project {

void MiniGameSequenceStepReference::Reflect(TypeBuilder<MiniGameSequenceStepReference>& type) {
    type.Field("stepGuid", &MiniGameSequenceStepReference::stepGuid).Shorthand();
}

void MiniGameSequenceStepConfig::Reflect(TypeBuilder<MiniGameSequenceStepConfig>& type) {
    using Self = MiniGameSequenceStepConfig;
    type.Field("config", &Self::config)
        .Required()
        .Shorthand()
        .Field("baseGameDuration", &Self::baseGameDuration)
        .Field("referenceGuid", &Self::referenceGuid)
        .Field("availableDistractions", &Self::availableDistractions)
        .Field("preStepResourceGenerators", &Self::preStepResourceGenerators)
        .Field("postStepResourceGenerators", &Self::postStepResourceGenerators)
        .Field("references", &Self::references);
}

MiniGameSequenceStepConfig::MiniGameSequenceStepConfig(Ref<MiniGameConfigBase> config, Duration duration)
    : config(std::move(config)), baseGameDuration(duration) {
    GenerateNewGuid();
}

// Needs a config. One that gives 90 wins over a base duration of 60; one that gives none leaves
// the 60.
float MiniGameSequenceStepConfig::MaximumGameTime() const {
    return config->MaximumGameTime().value_or(float(baseGameDuration.Seconds()));
}

void MiniGameSequenceStepConfig::GenerateNewGuid() {
    referenceGuid = GuidHelper::GetGuid();
}

// Only an empty guid is filled, since replacing one in use would break the references that name
// it. Repeats between steps are left to the challenge's `OnBeforeStore`, which can compare them
// all.
void MiniGameSequenceStepConfig::OnBeforeStore() {
    if (referenceGuid.empty()) GenerateNewGuid();
}

}
