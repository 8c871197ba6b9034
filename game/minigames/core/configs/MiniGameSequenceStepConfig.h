#pragma once

#include "engine/core/Ref.h"
#include "framework/core/time/Duration.h"

namespace Corvane::Project {

class DistractionConfig;
class MiniGameConfigBase;
class MiniGameResourceGenerator;

/// Names another step of the challenge by its `referenceGuid`, so that steps can be reordered.
struct MiniGameSequenceStepReference {
    static void Reflect(TypeBuilder<MiniGameSequenceStepReference>& type);
    bool operator==(const MiniGameSequenceStepReference&) const = default;

    std::string stepGuid;
};

/// One step of a challenge.
class MiniGameSequenceStepConfig {
public:
    static void Reflect(TypeBuilder<MiniGameSequenceStepConfig>& type);

    MiniGameSequenceStepConfig() { GenerateNewGuid(); }
    MiniGameSequenceStepConfig(Ref<MiniGameConfigBase> config, Duration duration);

    const Ref<MiniGameConfigBase>& Config() const { return config; }
    Duration BaseGameDuration() const { return baseGameDuration; }
    /// Whether the step says how long it lasts, rather than leaving that to its mini-game's own stages.
    bool SaysItsDuration() const { return !(baseGameDuration == Unsaid); }
    /// In seconds: the config's maximum, or else the base duration.
    float MaximumGameTime() const;
    /// Its identity within the challenge. Content may give it any word.
    const std::string& ReferenceGuid() const { return referenceGuid; }
    void GenerateNewGuid();
    /// The steps whose results it uses.
    const std::vector<MiniGameSequenceStepReference>& References() const { return references; }
    const std::vector<Ref<DistractionConfig>>& AvailableDistractions() const { return availableDistractions; }
    const auto& PreStepResourceGenerators() const { return preStepResourceGenerators; }
    const auto& PostStepResourceGenerators() const { return postStepResourceGenerators; }

    void OnBeforeStore();

private:
    Ref<MiniGameConfigBase> config;
    static constexpr Duration Unsaid{TimeSpan::TicksPerMillisecond};
    Duration baseGameDuration = Unsaid;
    std::string referenceGuid;
    std::vector<Ref<DistractionConfig>> availableDistractions;
    std::vector<Ref<MiniGameResourceGenerator>> preStepResourceGenerators, postStepResourceGenerators;
    std::vector<MiniGameSequenceStepReference> references;
};

}
