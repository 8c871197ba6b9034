/*
 * Keeps the liquid amounts of one container and dispatches an event with the liquid type when an
 * amount is added, removed or emptied. Entries stay in the list at whatever amount is left, and
 * only initialising clears them. Totals and fractions are computed from the list on request, while
 * the per-type tally is refilled once per late update and so lags behind the list until then.
 */
#include "game/minigames/mixing/liquids/SimpleLiquidVolume.h"

#include "engine/core/Reflection.h"
#include "presentation/audio/data/AudioPlayableModifier.h"

namespace Corvane::Project {

void SimpleLiquidVolume::Reflect(TypeBuilder<SimpleLiquidVolume>& type) {
    using Self = SimpleLiquidVolume;
    type.Base<Component>()
        .Field("containerVolume", &Self::containerVolume)
        .Field("volumeAmounts", &Self::volumeAmounts);
    type.Field("fakeSurfaceVolumeAmounts", &Self::fakeSurfaceVolumeAmounts);
    type.Field("setVolumeFractionToFixed", &Self::setVolumeFractionToFixed)
        .Field("fixedVolumeFraction", &Self::fixedVolumeFraction);
    type.Field("splashSound", &Self::splashSound)
        .Field("dripSplashSound", &Self::dripSplashSound)
        .Field("moveSound", &Self::moveSound);
}

void SimpleLiquidVolume::OnValidate(Validation& validation) {
    // The fraction getters divide by this value unless the fraction is fixed.
    validation.Expect(containerVolume > 0, "containerVolume must be above 0");
}

void SimpleLiquidVolume::InitializeWithLiquid(float size, const Ref<LiquidType>& type, float fillFraction) {
    volumeAmounts.clear();
    containerVolume = size;
    // A size of 1000 and a fill of 0.25 add 250. The call is virtual, so the small force reaches
    // an override, though this class ignores it.
    AddVolume(type, size * fillFraction, 0.05f);
}

void SimpleLiquidVolume::AddVolume(Ref<LiquidType> type, float amount, float, std::optional<Vector3>,
                                   Ref<SimpleLiquidVolume> fromVolume) {
    // While a player is held, later additions don't start the sound again.
    if (!moveSoundPlayer) {
        moveSoundPlayer = moveSound.Play(Owner());
        SetVelocity({});
    }
    // The emptiness check in there sees the contents before this addition, so a first drip into an
    // empty container is silent.
    if (fromVolume) PlayDripSplashSound();

    const auto entry = std::ranges::find(volumeAmounts, type, &LiquidAmount::liquidType);
    if (entry == volumeAmounts.end())
        volumeAmounts.push_back({type, amount});
    else
        entry->AddVolume(amount);
    // Both events follow the change to the list, so a listener that reads the current volume gets
    // the new total.
    LiquidAddedEvent.Dispatch(type);
    LiquidChangedEvent.Dispatch(type);
}

void SimpleLiquidVolume::RemoveVolume(const Ref<LiquidType>& type, float amount) {
    const auto entry = std::ranges::find(volumeAmounts, type, &LiquidAmount::liquidType);
    // A type that isn't in the list, or is infinite, changes no amount, yet the event below is
    // still dispatched.
    if (entry != volumeAmounts.end() && !type->IsInfinite()) entry->RemoveVolume(amount);
    LiquidChangedEvent.Dispatch(type);
}

void SimpleLiquidVolume::EmptyVolumes() {
    // By index, as a listener may add liquid.
    for (size_t i = 0; i < volumeAmounts.size(); ++i) {
        if (volumeAmounts[i].liquidType->IsInfinite()) continue;
        volumeAmounts[i].SetVolume(0);
        LiquidChangedEvent.Dispatch(volumeAmounts[i].liquidType);
    }
}

// Overrides only the two fraction getters. Volumes and the emptiness check still follow the real
// amounts.
void SimpleLiquidVolume::SetFixedVolumeFraction(bool shouldFix, float volumeFraction) {
    setVolumeFractionToFixed = shouldFix;
    fixedVolumeFraction = volumeFraction;
}

void SimpleLiquidVolume::SetVelocity(Vector3 velocity) {
    OnSetModifier.Dispatch(AudioPlayableModifier::Velocity(), Length(velocity));
}

void SimpleLiquidVolume::PlaySplashSound() {
    if (!IsEmpty()) splashSound.Play(Owner());
}

void SimpleLiquidVolume::PlayDripSplashSound() {
    if (!IsEmpty()) dripSplashSound.Play(Owner());
}

void SimpleLiquidVolume::OnLateUpdate() {
    liquids.BeginFrame();
    for (const auto& [type, volume] : volumeAmounts) liquids.Add(type, volume);
}

}
