#pragma once

#include "engine/scene/Component.h"
#include "game/minigames/mixing/liquids/FrameTally.h"
#include "game/minigames/mixing/liquids/LiquidType.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

/// The liquids in a container. A bottle has a plain one, and a tin a `DynamicLiquidVolume`.
class SimpleLiquidVolume : public Component, public IAudioModifierListener {
public:
    static void Reflect(TypeBuilder<SimpleLiquidVolume>& type);
    void OnValidate(Validation& validation) override;

    void InitializeWithLiquid(float size, const Ref<LiquidType>& type, float fillFraction);
    /// In a tin, the surface under `position` is set moving at the speed `force`.
    virtual void AddVolume(Ref<LiquidType> type, float amount, float force, std::optional<Vector3> position = {},
                           Ref<SimpleLiquidVolume> fromVolume = nullptr);
    /// These two leave infinite liquids as they are.
    void RemoveVolume(const Ref<LiquidType>& type, float amount);
    void EmptyVolumes();

    /// The capacity.
    float ContainerVolume() const { return containerVolume; }
    const std::vector<LiquidAmount>& VolumeAmounts() const { return volumeAmounts; }
    /// Liquid that is shown but never counted, such as the icing that colours are stirred into.
    const std::vector<LiquidAmount>& FakeVolumeAmounts() const { return fakeSurfaceVolumeAmounts; }
    float CurrentVolume() const { return TotalVolume(volumeAmounts); }
    float CurrentDisplayVolume() const { return CurrentVolume() + TotalVolume(fakeSurfaceVolumeAmounts); }
    float CurrentVolumeFraction() const { return FractionOf(CurrentVolume()); }
    float CurrentDisplayVolumeFraction() const { return FractionOf(CurrentDisplayVolume()); }
    bool IsEmpty() const { return CurrentDisplayVolume() <= 0; }
    bool IsVolumeFractionFixed() const { return setVolumeFractionToFixed; }
    void SetFixedVolumeFraction(bool shouldFix, float volumeFraction);

    /// As of the last late update.
    const FrameTally<LiquidType, float>& Liquids() const { return liquids; }
    float GetVolumeSize(const Ref<LiquidType>& type) const { return liquids.Current(type); }

    /// Drives the sloshing sound.
    void SetVelocity(Vector3 velocity);
    /// Both are silent in an empty container.
    void PlaySplashSound();
    void PlayDripSplashSound();

    SafeEvent<Ref<LiquidType>> LiquidAddedEvent, LiquidChangedEvent;

protected:
    void OnCreate() override { moveSound.AddAudioModifierListener(this); }
    void OnDisable() override { AudioPlayerExtensions::Stop(moveSoundPlayer); }
    void OnLateUpdate() override;

    float containerVolume = 1000;
    std::vector<LiquidAmount> volumeAmounts, fakeSurfaceVolumeAmounts;

private:
    float FractionOf(float volume) const {
        return setVolumeFractionToFixed ? fixedVolumeFraction : volume / containerVolume;
    }

    bool setVolumeFractionToFixed = false;
    float fixedVolumeFraction = 0.5f;
    AudioPlayableOneShot splashSound, dripSplashSound;
    AudioPlayable moveSound;

    std::shared_ptr<AudioPlayer> moveSoundPlayer;
    FrameTally<LiquidType, float> liquids;
};

}
