#pragma once

#include "engine/scene/Component.h"
#include "game/minigames/mixing/liquids/LiquidType.h"

#include <deque>

namespace Corvane::Project {

class SimpleLiquidVolume;

/// Delivers a bottle's drops, a moment after they left it, to whichever tin is below, wherever the particles flew.
class SimpleLiquidPourHandler : public Component {
public:
    static void Reflect(TypeBuilder<SimpleLiquidPourHandler>& type);

    void QueueLiquidDrop(Vector3 launchPosition, float liquidAmount, Ref<LiquidType> liquidType);

private:
    struct LiquidDrop {
        float dropTime;
        float liquidAmount;
        Ref<LiquidType> liquidType;
        Vector3 dropPosition;
    };

    void OnUpdate() override;

    float addedDropTime = 0;
    Vector3 addedDropPosition;
    Ref<SimpleLiquidVolume> liquidVolume;

    std::deque<LiquidDrop> liquidDrops;
};

}
