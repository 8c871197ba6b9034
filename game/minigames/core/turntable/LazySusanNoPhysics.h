#pragma once

#include "engine/core/math/AnimationCurve.h"
#include "framework/core/events/SafeEvent.h"
#include "framework/core/routines/Routine.h"
#include "game/minigames/core/turntable/LazySusanBase.h"

namespace Corvane::Project {

/// A turntable without a body: a drag turns its object directly, a fast release leaves it spinning down, and it can
/// also turn by itself or be turned by the routines below. Angles are about its own up axis.
class LazySusanNoPhysics : public LazySusanBase {
public:
    static void Reflect(TypeBuilder<LazySusanNoPhysics>& type);

    /// Only one that turns by itself and is locked refuses a finger.
    bool IsInteractable() const override { return !(autoRotate && interactionLocked); }
    bool InteractionLocked() const { return interactionLocked; }
    void SetInteractionLocked(bool locked) { interactionLocked = locked; }
    /// The player turned it.
    SafeEvent<>& MoveEvent() { return moveEvent; }

    void SetAutoRotate(bool autoRotate, float speed);
    bool AutoRotate() const { return autoRotate; }
    /// At once.
    void ResetRotation();

    // Steps for the caller to run, one at a time. Each ends the spin that a release left.

    Steps RotateToIdentityEnumerator(float duration) { return RotateToEnumerator(Quaternion(), duration); }
    Steps RotateToEnumerator(Quaternion rotation, float duration);
    /// Turns at `speed` degrees a second, scaled by the speed curve over the turn. With `stepCount` above 0 it shows
    /// that many evenly spaced angles, each a little off, while the curve is near full speed.
    Steps RotateContinuouslyEnumerator(float speed, float duration, int stepCount);

    void OnObjectGrabbed(Ref<InteractionController> controller, Vector2 mousePosition) override;
    void OnObjectMoved(Ref<InteractionController> controller, Vector2 mousePosition) override;
    void OnObjectReleased(Ref<InteractionController> controller, Vector2 mousePosition) override;

    /// Degrees a physics step: the last drag's turn, then the spin that decays.
    float CurrentMomentum() const { return currentMomentum; }

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    Tween GetInitialSpinTween(int degreesY, float duration) override;

private:
    void RefreshVisuals();
    void Turn(float degrees);
    void StopMomentum();
    Steps Momentum();

    bool autoRotate = false;
    bool interactionLocked = false;
    /// Degrees a second.
    float autoRotateSpeed = 10;
    /// Degrees for a drag across the whole screen; the sign sets the way.
    float rotationSpeed = -150;
    /// What the spin loses a second, in degrees a step.
    float angularDrag = 0.5f;
    /// A release that turned more than this many degrees in its last move starts a spin.
    float stopMomentum = 10;
    AnimationCurve spinAroundContinuouslySpeedCurve = AnimationCurve::Linear(0, 1, 1, 1);
    Ref<SceneObject> visualsInteractive;
    Ref<SceneObject> visualsUninteractive;

    float currentMomentum = 0;
    Vector2 previousPointerPosition;
    Quaternion targetRotation;
    Routine momentumRoutine;
    bool isSnapping = false;
    SafeEvent<> moveEvent;
};

}
