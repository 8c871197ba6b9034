/*
 * Changes the dunk game's live wave interval for the configured stretches, one after another. A
 * routine begun at the game's start waits for a stretch, eases the interval to the stretch's
 * values, waits it out and eases back to the game's own. Finishing or stopping the game ends the
 * routine wherever it is.
 */
#include "game/minigames/mixing/dunk/SpawnSabotage.h"

#include "engine/core/Reflection.h"
#include "game/minigames/mixing/dunk/MixingDunkMiniGame.h"

#include <algorithm>

namespace Corvane::Project {

void MixingDunkSpawnDistractionConfig::SpawnConfigData::Reflect(TypeBuilder<SpawnConfigData>& type) {
    type.Field("startTime", &SpawnConfigData::startTime)
        .Field("duration", &SpawnConfigData::duration)
        .Field("intervalMin", &SpawnConfigData::intervalMin)
        .Field("intervalMax", &SpawnConfigData::intervalMax)
        .Field("transitionTime", &SpawnConfigData::transitionTime);
}

void MixingDunkSpawnDistractionConfig::Reflect(TypeBuilder<MixingDunkSpawnDistractionConfig>& type) {
    type.Base<DistractionConfig>().Record().Field("configs", &MixingDunkSpawnDistractionConfig::configs);
}

void MixingDunkSpawnDistraction::OnMiniGameStarted() {
    mixingDunkMiniGame = MiniGame().As<MixingDunkMiniGame>();
    Routine::StopAndStart(schedule, ScheduleEnumerator(), this);
}

Steps MixingDunkSpawnDistraction::ScheduleEnumerator() {
    if (!mixingDunkMiniGame) co_return;
    std::vector<MixingDunkSpawnDistractionConfig::SpawnConfigData> stretches = Config()->Configs();
    std::ranges::stable_sort(stretches, {}, &MixingDunkSpawnDistractionConfig::SpawnConfigData::startTime);
    for (const auto& stretch : stretches) {
        // The waits add up: after a stretch with a start of 10 and a duration of 5, one with a
        // start of 20 begins at 35 seconds.
        co_yield WaitForSeconds(stretch.startTime);
        if (!mixingDunkMiniGame) co_return;
        mixingDunkMiniGame->ChangeSpawnWaveIntervalConfig(stretch.intervalMin, stretch.intervalMax,
                                                          stretch.transitionTime);
        // Counted from the moment the change begins, so the transition is part of the duration and
        // not added to it.
        co_yield WaitForSeconds(stretch.duration);
        if (!mixingDunkMiniGame) co_return;
        // Taken from the config and not from the live timing, which by now holds the stretch's
        // values.
        const auto& own = mixingDunkMiniGame->Config().As<IMixingDunkConfig>()->SpawnConfig();
        mixingDunkMiniGame->ChangeSpawnWaveIntervalConfig(own.intervalMin, own.intervalMax, stretch.transitionTime);
    }
}

void MixingDunkSpawnDistraction::OnMiniGameFinished(bool) {
    Routine::StopAndClear(schedule);
}

void MixingDunkSpawnDistraction::OnMiniGameStopped() {
    Routine::StopAndClear(schedule);
}

}
