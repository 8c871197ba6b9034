#pragma once

#include "framework/core/routines/Routine.h"
#include "game/distractions/Distraction.h"

namespace Corvane::Project {

class MixingDunkMiniGame;

/// Makes ingredients come thicker or thinner in the dunk game, for stretches of it.
class MixingDunkSpawnDistractionConfig : public DistractionConfig {
public:
    /// One stretch. Times are in seconds.
    struct SpawnConfigData {
        static void Reflect(TypeBuilder<SpawnConfigData>& type);

        /// From the end of the stretch before, or from the start for the first.
        float StartTime() const { return startTime; }
        float Duration() const { return duration; }
        float IntervalMin() const { return intervalMin; }
        float IntervalMax() const { return intervalMax; }
        /// Of the change and of the way back.
        float TransitionTime() const { return transitionTime; }

        float startTime = 0, duration = 0;
        float intervalMin = 0, intervalMax = 0;
        float transitionTime = 0.5f;
    };

    static void Reflect(TypeBuilder<MixingDunkSpawnDistractionConfig>& type);

    const std::vector<SpawnConfigData>& Configs() const { return configs; }

private:
    std::vector<SpawnConfigData> configs;
};

/// Does nothing on a game other than the dunk.
class MixingDunkSpawnDistraction final : public BaseDistraction<MixingDunkSpawnDistractionConfig, IMiniGame> {
protected:
    void OnMiniGameStarted() override;
    /// A stretch under way is left as it is.
    void OnMiniGameFinished(bool fromTimerElapsed) override;
    void OnMiniGameStopped() override;

private:
    Steps ScheduleEnumerator();

    Routine schedule;
    Ref<MixingDunkMiniGame> mixingDunkMiniGame;
};

}
