/*
 * Sheds liquid over a tin's rims and shows it leaving. Spill ignores heights below a cutoff, fires
 * that side's particles, then shrinks the spillable liquids in both lists by one shared factor
 * before the collider is refitted. Each side has its own emitter and cooldown clock; the cooldown
 * holds back droplets, not the loss of volume.
 */
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"

namespace Corvane::Project {

bool DynamicLiquidVolume::IsBelowSpillCutoff(float spillHeight) const {
    // The cutoff is in world units but spillHeight is in the box's, so a box scaled by 2 turns a
    // cutoff of 0.02 into 0.01.
    return spillHeight < spillHeightCutoff / volumeCollider->Owner()->WorldScale().y;
}

void DynamicLiquidVolume::Spill(float spillHeight, SpillSide side) {
    if (IsBelowSpillCutoff(spillHeight)) return;
    TriggerSpillParticles(spillHeight, side);

    const auto forEachSpillable = [this](auto visit) {
        std::ranges::for_each(volumeAmounts | std::views::filter(ContributesToSpilling), visit);
        std::ranges::for_each(fakeSurfaceVolumeAmounts | std::views::filter(ContributesToSpilling), visit);
    };
    float spillable = 0;
    forEachSpillable([&](const LiquidAmount& amount) { spillable += amount.currentVolume; });
    const float slopped = containerVolume / ContainerHeight() * spillHeight * Time::Delta() * spillSpeed;
    const float spilt = std::max(slopped, CurrentDisplayVolume() - containerVolume);
    // With 10 and 30 spillable and 4 spilt, both are multiplied by 0.9, leaving 9 and 27. If
    // nothing is spillable, nothing is visited, so there is no division by zero.
    forEachSpillable(
        [&](LiquidAmount& amount) { amount.currentVolume *= std::max(0.0f, (spillable - spilt) / spillable); });
    UpdateColliderSize();
}

void DynamicLiquidVolume::TriggerSpillParticles(float spillHeight, SpillSide side) {
    const bool isLeft = side == SpillSide::Left;
    const Ref<ParticleSystem>& emitter = isLeft ? leftSpillParticles : rightSpillParticles;
    float& lastSpill = isLeft ? lastLeftSpill : lastRightSpill;
    if (!emitter || IsBelowSpillCutoff(spillHeight) || Time::Now() - lastSpill < spillCooldown) return;

    const Vector3 rim{isLeft ? original.Min().x : original.Max().x, original.Max().y + spillHeight / 2,
                      original.center.z};
    emitter->startSize = {spillSizeCurveMin.Evaluate(spillHeight), spillSizeCurveMax.Evaluate(spillHeight)};
    emitter->Owner()->SetPosition(volumeCollider->Owner()->TransformPoint(rim));
    emitter->Emit(1);
    lastSpill = Time::Now();
}

void DynamicLiquidVolume::SetParticleColors(Color color) {
    if (leftSpillParticles) leftSpillParticles->startColor = color;
    if (rightSpillParticles) rightSpillParticles->startColor = color;
}

}
