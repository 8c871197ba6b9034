/*
 * Binds one step of a sequence to its config and creates the storage for its result, which is
 * given that config at once.
 */
#include "game/minigames/core/sequence/MiniGameSequenceStep.h"

#include "game/minigames/core/configs/MiniGameConfig.h"

namespace Corvane::Project {

// The config is read from the stepConfig member, because the parameter has been moved from by
// then. It must not be null.
MiniGameSequenceStep::MiniGameSequenceStep(int stepIndex, Ref<MiniGameSequence> sequence,
                                           MiniGameSequenceStepConfig given)
    : stepIndex(stepIndex), sequence(std::move(sequence)), stepConfig(std::move(given)), config(stepConfig.Config()),
      dataStorage(config->CreateStorage()) {
    dataStorage->SetAttachedConfig(config);
}

Duration MiniGameSequenceStep::GetMiniGameDuration(Ref<SequenceGenerationResults> generationResults) {
    return config->CalculateMiniGameTime(std::move(generationResults), this, stepConfig.BaseGameDuration());
}

}
