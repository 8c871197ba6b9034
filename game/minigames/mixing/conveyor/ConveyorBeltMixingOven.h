#pragma once

#include "engine/animation/tween/Tween.h"
#include "engine/physics/Contacts.h"
#include "framework/core/events/SafeEvent.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class ParticleSystem;
}

namespace Corvane::Project {

class MixingTin;

/// The oven's mouth. Each tin that rides into it is announced once; a loose ingredient is burnt to nothing.
class ConveyorBeltMixingBakeTrigger : public Component, public IContactListener {
public:
    static void Reflect(TypeBuilder<ConveyorBeltMixingBakeTrigger>& type);

    SafeEvent<Ref<MixingTin>> OnBakeTriggered;

private:
    void OnTriggerEnter(Ref<Collider> other) override;

    std::vector<Ref<MixingTin>> liquidVolumesInVolume;
};

/// Takes a tin in, heats it until it glows and makes it vanish.
class ConveyorBeltMixingOvenEffects : public Component {
public:
    static void Reflect(TypeBuilder<ConveyorBeltMixingOvenEffects>& type);

    /// Ends when the tin has vanished; it is still to be destroyed.
    Steps FinishBakeEnumerator(Ref<MixingTin> tin);
    Sequence GetFinishBakeSequence(const Ref<MixingTin>& tin);
    Sequence GetMoveToOvenSequence(const Ref<MixingTin>& tin);
    Sequence GetWarmupSequence(const Ref<MixingTin>& tin);
    Sequence GetDisappearSequence(const Ref<MixingTin>& tin);
    /// 0.3 + 2 + 0.2 seconds with the defaults.
    float TotalDuration() const { return toOvenDuration + warmupTotalDuration + tinDisappearDuration; }

private:
    void OnDestroy() override { finishBakeSequence.Kill(); }
    void PlayTinHopSound(const Ref<MixingTin>& tin) const;
    void PlayOvenGlowEffect() const;
    void PlayTinDisappearEffect(const Ref<MixingTin>& tin) const;

    Ref<SceneObject> inOvenTransform;
    float toOvenDuration = 0.3f, toOvenJumpPower = 0.1f;
    Ease moveToOvenEase = Ease::OutCubic;
    Vector3 jumpScale{0.8f, 1.1f, 0.8f};
    AnimationCurve jumpScaleEase;
    float jumpScaleDuration = 0.15f;
    Color hotTinColor{1, 0, 0, 1};
    float colorizationDuration = 0.5f, warmupTotalDuration = 2, warmupShakeStrength = 0.01f;
    int warmupShakeVibrato = 30;
    Ref<ParticleSystem> ovenGlowEffect;
    float tinDisappearDuration = 0.2f;
    Ref<ParticleSystem> tinDisappearEffect;
    Ease tinDisappearEase = Ease::InBack;
    AudioPlayableOneShot tinHopSound, bakeSound, bakeDoneSound;

    Sequence finishBakeSequence;
};

}
