/*
 * Delays poured drops by a set time and then adds each to the tin found around its landing
 * position. A drop that finds no tin is discarded.
 */
#include "game/minigames/mixing/pouring/SimpleLiquidPourHandler.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"

namespace Corvane::Project {
namespace {

constexpr float IntersectLineLength = 1;
constexpr float PourForce = 1;

}

void SimpleLiquidPourHandler::Reflect(TypeBuilder<SimpleLiquidPourHandler>& type) {
    using Self = SimpleLiquidPourHandler;
    type.Base<Component>()
        .Field("addedDropTime", &Self::addedDropTime)
        .Field("addedDropPosition", &Self::addedDropPosition);
    type.Field("liquidVolume", &Self::liquidVolume);
}

void SimpleLiquidPourHandler::QueueLiquidDrop(Vector3 launchPosition, float liquidAmount, Ref<LiquidType> liquidType) {
    liquidDrops.push_back(
        {Time::Now() + addedDropTime, liquidAmount, std::move(liquidType), launchPosition + addedDropPosition});
}

void SimpleLiquidPourHandler::OnUpdate() {
    const Vector3 reach = Axis::Up * IntersectLineLength;
    // Drops are queued in launch order with the same added delay, so the front one is due first
    // and the loop can stop at one that isn't due. Changing the delay while drops wait would break
    // that order.
    while (!liquidDrops.empty() && Time::Now() > liquidDrops.front().dropTime) {
        const LiquidDrop drop = std::move(liquidDrops.front());
        liquidDrops.pop_front();
        // Searches from 1 above the drop position to 1 below it, so a drop at height 0.3 finds a
        // tin between 1.3 and -0.7.
        if (const auto tin = DynamicLiquidVolume::FindAlong(drop.dropPosition + reach, drop.dropPosition - reach)) {
            tin->AddVolume(drop.liquidType, drop.liquidAmount, PourForce, drop.dropPosition, liquidVolume);
        }
    }
}

}
