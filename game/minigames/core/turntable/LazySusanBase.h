#pragma once

#include "engine/animation/tween/Tweens.h"
#include "game/minigames/core/interaction/InteractionController.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

/// What all turntables share: one showy turn as a step begins, and a sound that follows their speed.
class LazySusanBase : public InteractiveObject {
public:
    static constexpr int INITIAL_SPIN_DEGREES_Y = 360;
    static constexpr float INITIAL_SPIN_DURATION = 1.3f;

    static void Reflect(TypeBuilder<LazySusanBase>& type);

    void OnObjectGrabbed(Ref<InteractionController> controller, Vector2 mousePosition) override { KillInitialSpin(); }

    /// Only a turntable that the player may turn spins.
    void AnimateInitialSpin();
    /// The same, ending with the spin.
    Steps AnimateInitialSpinEnumerator();
    void KillInitialSpin();
    bool IsInInitialSpin() const { return isInInitialSpin; }
    float SpinDuration() const { return INITIAL_SPIN_DURATION; }

    /// In degrees a second.
    void SetRotationLoopSoundAngularVelocity(float angularVelocity);
    /// Takes the speed from how far its own object has turned since the last call.
    void UpdateRotationLoopSoundAngularVelocity(float deltaTime);
    void StopRotationSound();

protected:
    void OnStart() override { previousRotation = Owner()->Rotation(); }
    void OnDisable() override { StopRotationSound(); }
    void OnDestroy() override { StopRotationSound(); }

    virtual bool OnlyRotateIfCurrentlyInteractible() const { return true; }
    virtual void BeforeInitialSpin() {}
    virtual Tween GetInitialSpinTween(int degreesY, float duration) = 0;

    /// Feeds the sound with the turn from `previous` to `now`, which then becomes `previous`.
    void SoundTurn(Quaternion& previous, Quaternion now, float deltaTime);

private:
    AudioPlayable rotationLoopSound;
    /// The sound winds down at or below this speed, and stops after this many seconds of it.
    float rotationLoopSoundStopVelocityThreshold = 0;
    float rotationLoopSoundStopTimeThreshold = 0.5f;

    Tween initialSpinTween;
    std::shared_ptr<AudioPlayer> rotationLoopSoundPlayer;
    float rotationLoopSoundStopTimer = 0;
    bool isInInitialSpin = false;
    Quaternion previousRotation;
};

}
