#pragma once

#include "engine/physics/Contacts.h"
#include "game/minigames/core/lifecycle/IMiniGame.h"
#include "game/minigames/decorating/spawning/DecorationSpawners.h"

namespace Corvane::Project {

class ConveyorBelt;

/// What a mini-game's belt delivers.
struct ConveyorBeltConfig {
    static void Reflect(TypeBuilder<ConveyorBeltConfig>& type);

    /// Carried, but a belt keeps its own speed.
    float baseMovementSpeed = 2;
    std::vector<WeighedItem> items;
};

/// Drops a decoration onto a belt every so often, once it has a config and is allowed to.
class ConveyorBeltSpawner : public WeighedSpawner {
public:
    static void Reflect(TypeBuilder<ConveyorBeltSpawner>& type);

    /// Adds the config's items to its table.
    void InitializeWithConfig(const ConveyorBeltConfig& config);
    void SetSpawnDelay(float seconds) { spawnDelay = seconds; }
    void SetAllowSpawning(bool allow) { allowSpawning = allow; }
    /// Items ride at this scale until they are grabbed.
    void SetItemScaling(bool scale, float scaleFactor);

    Ref<DecorationObject> GetNextDecorationObject() override;

    float spawnDelay = 2;
    bool allowSpawning = false;

private:
    void OnCreate() override { InitializePool(); }
    void OnUpdate() override;

    bool hasConfig = false;
    float lastSpawnTime = -Infinity;
    bool scaleItems = false;
    float itemScaleFactor = 0;
};

/// A trigger that gives the decorations that reach it back to their pools.
class ConveyorBeltDespawner : public Component, public IContactListener {
    void OnTriggerEnter(Ref<Collider> other) override;
};

class IMiniGameWithConveyorBelt : public virtual IMiniGame {
public:
    virtual Ref<ConveyorBelt> GetConveyorBelt() const = 0;
    virtual Ref<ConveyorBeltSpawner> GetConveyorBeltSpawner() const = 0;
};

}
