#pragma once

#include "framework/core/routines/Routine.h"
#include "game/minigames/core/turntable/LazySusanBase.h"
#include "game/minigames/shaping/splinemodelling/SplineModeling.h"

namespace Corvane::Project {

/// The modelling game's turntable, which rests only at its four sides. A drag across it turns it by one side, once
/// per grab; the game also turns it itself, and spins it slowly for the overview.
class ModelingLazySusan : public LazySusanBase {
public:
    static constexpr float TurnDuration = 0.5f;

    static void Reflect(TypeBuilder<ModelingLazySusan>& type);

    bool IsInteractable() const override { return canInteract && !isAutoRotating; }
    void OnObjectGrabbed(Ref<InteractionController> controller, Vector2 mousePosition) override;
    void OnObjectMoved(Ref<InteractionController> controller, Vector2 mousePosition) override;

    SplineModelingOrientation CurrentOrientation() const { return currentOrientation; }
    const Ref<SceneObject>& TargetTransform() const { return targetTransform; }
    bool IsRotating() const { return rotateRoutine.Running() || IsInInitialSpin(); }
    bool IsAutoRotating() const { return isAutoRotating; }
    bool CanInteract() const { return canInteract; }

    /// Throws for a value outside the enum.
    static Quaternion GetRotationForOrientation(SplineModelingOrientation side);
    void SetOrientation(SplineModelingOrientation side);
    void RotateClockwise(bool instant);
    void RotateCounterClockwise(bool instant);
    void RotateTowards(SplineModelingOrientation side);
    /// Stretches the pin to hold a shape of this height.
    void SetPinHeight(float height);
    void SetCanInteract(bool value) { canInteract = value; }
    void CancelRotation();
    /// Degrees a second, until `CancelRotation`.
    void AutoRotate(float speed);
    void DispatchSafeEvent() { OnRotateStarted.Dispatch(); }

    SafeEvent<> OnRotateStarted, OnRotateEnded;

protected:
    bool OnlyRotateIfCurrentlyInteractible() const override { return false; }
    Tween GetInitialSpinTween(int degreesY, float duration) override;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void StepBy(int offset, bool instant);
    Steps RotateRoutine(SplineModelingOrientation side);
    Steps AutoRotateRoutine(float speed);
    std::optional<Vector3> HitDragPlane(Vector2 pointer) const;

    float dragMoveThreshold = 0.1f;
    bool canInteract = true;
    SplineModelingOrientation startOrientation = SplineModelingOrientation::Forward;
    Ref<SceneObject> targetTransform, holdingPinTransform;
    float heightOffsetPin = 0.05f;

    SplineModelingOrientation currentOrientation = SplineModelingOrientation::Left;
    Vector3 startDragPosition;
    Plane dragPlane;
    Vector3 planeRight;
    bool hasRotatedThisInteraction = false;
    std::array<SplineModelingOrientation, 4> orientationMap{
        SplineModelingOrientation::Forward, SplineModelingOrientation::Right, SplineModelingOrientation::Back,
        SplineModelingOrientation::Left};
    Routine rotateRoutine;
    bool isAutoRotating = false;
};

}
