/*
 * Works out what a splat writes and which atlas tile it uses, and recycles Paint records. A record
 * moves out of the pool with GetPaint and back with ReturnToPool, and its holder owns it in
 * between.
 */
#include "game/minigames/painting/canvas/Brush.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"

namespace Corvane::Project {
namespace {

struct FreePaints {
    std::vector<std::unique_ptr<Paint>> paintPool;
    // Counts all records made by PreWarm, including those now in use, not just the free ones.
    int allocationCount = 0;
};

}

void Brush::Reflect(TypeBuilder<Brush>& type) {
    type.Field("splatTexture", &Brush::splatTexture)
        .Field("splatsX", &Brush::splatsX)
        .Field("splatsY", &Brush::splatsY)
        .Field("splatIndex", &Brush::splatIndex)
        .Field("splatScale", &Brush::splatScale)
        .Field("splatRandomScaleMin", &Brush::splatRandomScaleMin)
        .Field("splatRandomScaleMax", &Brush::splatRandomScaleMax)
        .Field("splatRotation", &Brush::splatRotation)
        .Field("splatRandomRotation", &Brush::splatRandomRotation)
        .Field("useColorDirectly", &Brush::useColorDirectly)
        .Field("splatChannel", &Brush::splatChannel)
        .Field("directColor", &Brush::directColor);
}

Vector4 Brush::GetMask(bool forceUseColorsDirectly) const {
    if (forceUseColorsDirectly || useColorDirectly) return directColor.ToLinear().ToVector();
    // Channel 2 gives (0, 0, 1, 0). A channel outside 0 to 3 gives a mask of zeros.
    return {splatChannel == 0, splatChannel == 1, splatChannel == 2, splatChannel == 3};
}

Vector4 Brush::GetTile() {
    const int count = splatsX * splatsY;
    if (splatsX < 1 || count <= 1) return {1, 1, 0, 0};
    // An index past the last tile is set back to 0 in the brush itself, which is why this method
    // isn't const.
    if (splatIndex >= count) splatIndex = 0;
    const int index = splatIndex == -1 ? Random::Shared().Range(0, count) : splatIndex;
    // With 4 by 2 tiles, index 6 is column 2 of row 1: scale (0.25, 0.5), offset (0.5, 0.5).
    return Vector4(1, 1, index % splatsX, index / splatsX) / Vector4(splatsX, splatsY, splatsX, splatsY);
}

void PaintPool::PreWarm(int count) {
    FreePaints& pool = Singleton<FreePaints>();
    for (; pool.allocationCount < count; ++pool.allocationCount) pool.paintPool.push_back(std::make_unique<Paint>());
}

std::unique_ptr<Paint> PaintPool::GetPaint() {
    FreePaints& pool = Singleton<FreePaints>();
    // Asking for one more than were ever made adds exactly one record.
    if (pool.paintPool.empty()) PreWarm(pool.allocationCount + 1);
    std::unique_ptr<Paint> paint = std::move(pool.paintPool.back());
    pool.paintPool.pop_back();
    return paint;
}

// The fields are not reset, so whoever takes the record next must fill them all. Null must not be
// returned, as it would be handed out again.
void PaintPool::ReturnToPool(std::unique_ptr<Paint> paint) {
    Singleton<FreePaints>().paintPool.push_back(std::move(paint));
}

}
