/*
 * Turns a turntable by writing its object's rotation directly: from a drag, from the spin after a
 * release, by a constant automatic turn or in a routine that the caller runs. A drag keeps its
 * last move's angle in `currentMomentum`; a release above the threshold hands that to
 * `Momentum()`, which uses it up in fixed steps. The turning routines call `StopMomentum()` first,
 * so that the spin does not write the same rotation. `OnUpdate()` derives the loop sound from the
 * actual turn, except while a snapping routine feeds it.
 */
#include "game/minigames/core/turntable/LazySusanNoPhysics.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"

#include <cmath>
#include <limits>

namespace Corvane::Project {

void LazySusanNoPhysics::Reflect(TypeBuilder<LazySusanNoPhysics>& type) {
    using Self = LazySusanNoPhysics;
    type.Base<LazySusanBase>()
        .Field("autoRotate", &Self::autoRotate)
        .Field("interactionLocked", &Self::interactionLocked);
    type.Field("autoRotateSpeed", &Self::autoRotateSpeed).Field("rotationSpeed", &Self::rotationSpeed);
    type.Field("angularDrag", &Self::angularDrag).Field("stopMomentum", &Self::stopMomentum);
    type.Field("spinAroundContinuouslySpeedCurve", &Self::spinAroundContinuouslySpeedCurve);
    type.Field("visualsInteractive", &Self::visualsInteractive)
        .Field("visualsUninteractive", &Self::visualsUninteractive);
}

void LazySusanNoPhysics::OnCreate() {
    LazySusanBase::OnCreate();
    RefreshVisuals();
}

void LazySusanNoPhysics::OnDestroy() {
    LazySusanBase::OnDestroy();
    Routine::StopAndClear(momentumRoutine);
}

void LazySusanNoPhysics::SetAutoRotate(bool value, float speed) {
    autoRotate = value;
    autoRotateSpeed = speed;
    RefreshVisuals();
}

// Either visual may be unset. This also runs on creation, so that a table whose `autoRotate` is
// already set shows the right one from the start.
void LazySusanNoPhysics::RefreshVisuals() {
    if (visualsInteractive) visualsInteractive->SetActive(!autoRotate);
    if (visualsUninteractive) visualsUninteractive->SetActive(autoRotate);
}

void LazySusanNoPhysics::ResetRotation() {
    Owner()->SetRotation(Quaternion());
}

void LazySusanNoPhysics::Turn(float degrees) {
    // Multiplying on the right turns about the object's own up axis, and normalizing keeps
    // rounding errors from building up over many small turns.
    if (degrees != 0) Owner()->SetRotation(Normalized(Owner()->Rotation() * AngleAxis(degrees, Axis::Up)));
}

void LazySusanNoPhysics::OnFixedUpdate() {
    if (autoRotate) Turn(Time::FixedDelta() * autoRotateSpeed);
}

void LazySusanNoPhysics::OnUpdate() {
    if (!isSnapping) UpdateRotationLoopSoundAngularVelocity(Time::Delta());
}

void LazySusanNoPhysics::OnObjectGrabbed(Ref<InteractionController> controller, Vector2 mousePosition) {
    if (autoRotate || interactionLocked) return;
    KillInitialSpin();
    currentMomentum = 0;
    targetRotation = Owner()->Rotation();
    // Set before the call below, so that this first move measures a distance of 0 and does not
    // jerk the table. It still dispatches `moveEvent`.
    previousPointerPosition = mousePosition;
    OnObjectMoved(controller, mousePosition);
}

void LazySusanNoPhysics::OnObjectMoved(Ref<InteractionController>, Vector2 mousePosition) {
    if (autoRotate || interactionLocked) return;
    // With the default -150 and a screen 1000 wide, a move of 80 to the right gives -12 degrees.
    // That is beyond the default `stopMomentum` of 10, so a release right after it starts a spin.
    const float angle = rotationSpeed * (mousePosition.x - previousPointerPosition.x) / float(Screen::Size().x);
    currentMomentum = angle;
    targetRotation = Normalized(targetRotation * AngleAxis(angle, Axis::Up));
    Owner()->SetRotation(targetRotation);
    previousPointerPosition = mousePosition;
    moveEvent.Dispatch();
}

void LazySusanNoPhysics::OnObjectReleased(Ref<InteractionController>, Vector2) {
    if (autoRotate || interactionLocked) return;
    if (std::abs(currentMomentum) > stopMomentum) Routine::StopAndStart(momentumRoutine, Momentum(), this);
}

Steps LazySusanNoPhysics::Momentum() {
    const float direction = currentMomentum > 0 ? 1.0f : -1.0f;
    // The loop counts a positive amount down to 0, so the sign is kept apart in `direction`. With
    // a drag of 0.5 and steps of 0.02 seconds, 12 becomes 11.99 after one step.
    currentMomentum = std::abs(currentMomentum);
    // A grab sets the momentum to 0, which ends the spin.
    while (currentMomentum > 0) {
        co_yield NextFixedStep;
        currentMomentum -= Time::FixedDelta() * angularDrag;
        if (currentMomentum > 0) Turn(currentMomentum * direction);
    }
}

void LazySusanNoPhysics::StopMomentum() {
    currentMomentum = 0;
    Routine::StopAndClear(momentumRoutine);
}

Tween LazySusanNoPhysics::GetInitialSpinTween(int degreesY, float duration) {
    return Tweens::LocalRotateBy(Owner(), Axis::Up * float(degreesY), duration);
}

Steps LazySusanNoPhysics::RotateToEnumerator(Quaternion rotation, float duration) {
    StopMomentum();
    const Quaternion from = Owner()->Rotation();
    // A duration of 0 skips the loop, and with it the division, and goes straight to the end pose.
    for (float elapsed = 0; elapsed < duration; elapsed += Time::FixedDelta()) {
        Owner()->SetRotation(Slerp(from, rotation, elapsed / duration));
        co_yield NextFixedStep;
    }
    // The loop ends before its fraction reaches 1, so the exact target is set here.
    Owner()->SetRotation(rotation);
}

Steps LazySusanNoPhysics::RotateContinuouslyEnumerator(float speed, float duration, int stepCount) {
    StopMomentum();
    // Advances without snapping, so the turn underneath stays even while the shown angle is held.
    Quaternion smooth = Owner()->Rotation();
    bool wasSnapping = false;
    isSnapping = false;
    float lastSnapAngle = -std::numeric_limits<float>::infinity(), jitter = 0;
    for (float elapsed = 0; elapsed < duration; elapsed += Time::FixedDelta()) {
        const float a = spinAroundContinuouslySpeedCurve.Evaluate(elapsed / duration);
        smooth = Normalized(AngleAxis(a * speed * Time::FixedDelta(), Axis::Up) * smooth);
        Quaternion snapped = smooth;
        if (stepCount > 0) {
            const float stepAngle = 360.0f / float(stepCount);
            // The next step boundary: with 8 steps of 45 degrees, a yaw of 100 gives floor(2.22) +
            // 1 = 3, so 135.
            const float snapAngle = (std::floor(ToEuler(smooth).y / stepAngle) + 1) * stepAngle;
            // Drawn again only when the angle changes, or the table would tremble at every physics
            // step. The infinite start value forces the first draw.
            if (std::abs(snapAngle - lastSnapAngle) > 0.01f) jitter = Random::Shared().Range(-2.0f, 2.0f);
            lastSnapAngle = snapAngle;
            snapped = AngleAxis(snapAngle + jitter, Axis::Up);
        }
        isSnapping = a > 0.95f && stepCount > 0;
        // Goes on from the snapped angle, so that the end of the snapping does not jump back to
        // the angle hidden under it.
        if (wasSnapping && !isSnapping) smooth = snapped;
        wasSnapping = isSnapping;
        Owner()->SetRotation(isSnapping ? snapped : smooth);
        // The shown rotation moves in jumps, so the sound gets the intended speed instead, while
        // `OnUpdate()` holds back.
        if (isSnapping) SetRotationLoopSoundAngularVelocity(a * speed);
        co_yield NextFixedStep;
    }
    isSnapping = false;
}

}
