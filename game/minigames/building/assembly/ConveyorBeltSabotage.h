#pragma once

#include "game/distractions/Distraction.h"
#include "game/minigames/decorating/spawning/ConveyorBeltSpawner.h"

namespace Corvane::Project {

/// Runs the assembly game's belt at another pace, with other gaps and other things on it.
class ConveyorBeltSabotageConfig : public DistractionConfig {
public:
    static void Reflect(TypeBuilder<ConveyorBeltSabotageConfig>& type);

    float BeltSpeed() const { return beltSpeed; }
    /// Seconds between two things on the belt.
    float SpawnDelay() const { return spawnDelay; }
    const std::vector<WeighedItem>& AddedItems() const { return addedItems; }

private:
    float beltSpeed = 0.2f;
    float spawnDelay = 2;
    std::vector<WeighedItem> addedItems;
};

class ConveyorBeltSabotageDistraction final
    : public BaseDistraction<ConveyorBeltSabotageConfig, IMiniGameWithConveyorBelt> {
protected:
    /// What it changes stays changed: the scene goes with the step.
    void OnMiniGameStarted() override;
};

}
