/*
 * Runs the initial spin and the turning sound of a turntable. A derived class supplies the spin's
 * tween and reports how fast it turns, either as a speed or as rotations to measure, and the loop
 * sound starts, follows and stops by that.
 */
#include "game/minigames/core/turntable/LazySusanBase.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "presentation/audio/data/AudioPlayableModifier.h"

namespace Corvane::Project {

void LazySusanBase::Reflect(TypeBuilder<LazySusanBase>& type) {
    using Self = LazySusanBase;
    type.Base<InteractiveObject>().Field("rotationLoopSound", &Self::rotationLoopSound);
    type.Field("rotationLoopSoundStopVelocityThreshold", &Self::rotationLoopSoundStopVelocityThreshold);
    type.Field("rotationLoopSoundStopTimeThreshold", &Self::rotationLoopSoundStopTimeThreshold);
}

void LazySusanBase::AnimateInitialSpin() {
    if (!IsInteractable() && OnlyRotateIfCurrentlyInteractible()) return;
    KillInitialSpin();
    // Has to come before the tween is made: LazySusan resets its target here and then reads it as
    // the spin's start.
    BeforeInitialSpin();
    isInInitialSpin = true;
    initialSpinTween = GetInitialSpinTween(INITIAL_SPIN_DEGREES_Y, INITIAL_SPIN_DURATION);
    initialSpinTween.OnComplete({this, [this] { isInInitialSpin = false; }});
}

Steps LazySusanBase::AnimateInitialSpinEnumerator() {
    AnimateInitialSpin();
    // When the spin was refused and none is running, the caller goes on without waiting.
    if (isInInitialSpin) co_yield initialSpinTween;
}

void LazySusanBase::KillInitialSpin() {
    isInInitialSpin = false;
    initialSpinTween.Kill();
}

void LazySusanBase::SetRotationLoopSoundAngularVelocity(float angularVelocity) {
    if (angularVelocity > rotationLoopSoundStopVelocityThreshold) {
        if (!rotationLoopSoundPlayer) rotationLoopSoundPlayer = rotationLoopSound.Play(Owner());
        rotationLoopSoundPlayer->SetModifier(AudioPlayableModifier::Velocity(), angularVelocity);
        // Fast turning refills the timer, so a short pause does not cut the loop. With a time of
        // 0.1 and a fixed step of 0.02, about five slow calls in a row stop it.
        rotationLoopSoundStopTimer = rotationLoopSoundStopTimeThreshold;
    } else if (rotationLoopSoundPlayer) {
        rotationLoopSoundStopTimer -= Time::FixedDelta();
        if (rotationLoopSoundStopTimer <= 0) return StopRotationSound();
        rotationLoopSoundPlayer->SetModifier(AudioPlayableModifier::Velocity(), 0);
    }
}

void LazySusanBase::UpdateRotationLoopSoundAngularVelocity(float deltaTime) {
    SoundTurn(previousRotation, Owner()->Rotation(), deltaTime);
}

void LazySusanBase::SoundTurn(Quaternion& previous, Quaternion now, float deltaTime) {
    // Leaving before the exchange avoids a division by zero and keeps the old rotation, so the
    // turn is counted in the next call.
    if (deltaTime <= 0) return;
    // The shortest difference is taken, so going from 350 to 10 counts as 20 degrees, not 340.
    const float turn = DeltaAngle(ToEuler(std::exchange(previous, now)).y, ToEuler(now).y);
    SetRotationLoopSoundAngularVelocity(std::abs(turn) / deltaTime);
}

void LazySusanBase::StopRotationSound() {
    // Emptying the field lets the next fast turn start a new player.
    AudioPlayerExtensions::Stop(std::exchange(rotationLoopSoundPlayer, nullptr));
}

}
