#pragma once

#include "game/minigames/core/configs/IMiniGameConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceStepConfig.h"
#include "game/minigames/core/storage/MiniGameStorage.h"

namespace Corvane::Project {

class MiniGameSequence;

/// One step of a running challenge, with the storage of its result.
class MiniGameSequenceStep final : public Object {
public:
    MiniGameSequenceStep(int stepIndex, Ref<MiniGameSequence> sequence, MiniGameSequenceStepConfig stepConfig);

    int StepIndex() const { return stepIndex; }
    const Ref<MiniGameSequence>& Sequence() const { return sequence; }
    const MiniGameSequenceStepConfig& StepConfig() const { return stepConfig; }
    const Ref<IMiniGameConfig>& Config() const { return config; }
    Ref<MiniGameStorageBase> DataStorage() const { return dataStorage; }
    /// Throws if it is of another class.
    template <class T> Ref<T> GetStorage() const { return CheckedCast<T>(DataStorage()); }

    /// Every step that it depends on, directly or not, depth first.
    const std::vector<Ref<MiniGameSequenceStep>>& ReferencedSteps() const { return referencedSteps; }
    void SetReferencedSteps(std::vector<Ref<MiniGameSequenceStep>> steps) { referencedSteps = std::move(steps); }

    Duration GetMiniGameDuration(Ref<SequenceGenerationResults> generationResults);

private:
    int stepIndex;
    Ref<MiniGameSequence> sequence;
    MiniGameSequenceStepConfig stepConfig;
    Ref<IMiniGameConfig> config;
    std::shared_ptr<MiniGameStorageBase> dataStorage;
    std::vector<Ref<MiniGameSequenceStep>> referencedSteps;
};

}
