/*
 * Turns the modelling turntable, either to one of its four sides or at a steady speed, and fits
 * the pin to the shape it holds. A grab fixes a plane and a starting point, and later moves are
 * measured against them until one turn has been set off. Turns to a side and the steady spin share
 * one routine handle, so starting either ends the other.
 */
#include "game/minigames/shaping/modelling/ModelingLazySusan.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <stdexcept>

namespace Corvane::Project {

void ModelingLazySusan::Reflect(TypeBuilder<ModelingLazySusan>& type) {
    using Self = ModelingLazySusan;
    type.Base<LazySusanBase>().Field("dragMoveThreshold", &Self::dragMoveThreshold);
    type.Field("canInteract", &Self::canInteract).Field("startOrientation", &Self::startOrientation);
    type.Field("targetTransform", &Self::targetTransform).Required();
    type.Field("holdingPinTransform", &Self::holdingPinTransform).Required();
    type.Field("heightOffsetPin", &Self::heightOffsetPin);
}

void ModelingLazySusan::OnCreate() {
    LazySusanBase::OnCreate();
    SetOrientation(startOrientation);
}

void ModelingLazySusan::OnUpdate() {
    UpdateRotationLoopSoundAngularVelocity(Time::Delta());
}

void ModelingLazySusan::OnDestroy() {
    LazySusanBase::OnDestroy();
    rotateRoutine.Stop();
}

// `Top` and `Bottom` give the same rotation as `Forward`, since the table turns only about the up
// axis. A value outside the enum drops out of the switch and reaches the throw.
Quaternion ModelingLazySusan::GetRotationForOrientation(SplineModelingOrientation side) {
    switch (side) {
    case SplineModelingOrientation::Left: return AngleAxis(-90, Axis::Up);
    case SplineModelingOrientation::Right: return AngleAxis(90, Axis::Up);
    case SplineModelingOrientation::Back: return AngleAxis(180, Axis::Up);
    case SplineModelingOrientation::Forward:
    case SplineModelingOrientation::Top:
    case SplineModelingOrientation::Bottom: return {};
    }
    throw std::out_of_range("orientation");
}

void ModelingLazySusan::SetOrientation(SplineModelingOrientation side) {
    Owner()->SetRotation(GetRotationForOrientation(side));
    currentOrientation = side;
}

// Counts along `orientationMap` and wraps round: from `Left` (index 3) an offset of 1 gives 4,
// which wraps to 0, `Forward`. The added 4 keeps a negative sum in range. A side that is not in
// the map counts as -1, so an offset of 1 leads to `Forward`.
void ModelingLazySusan::StepBy(int offset, bool instant) {
    const auto found = std::ranges::find(orientationMap, currentOrientation);
    const int index = found == orientationMap.end() ? -1 : int(found - orientationMap.begin());
    const SplineModelingOrientation side = orientationMap[size_t(((index + offset) % 4 + 4) % 4)];
    if (instant)
        SetOrientation(side);
    else
        RotateTowards(side);
}

void ModelingLazySusan::RotateCounterClockwise(bool instant) {
    StepBy(1, instant);
}

// Three sides on is one side back: from `Forward` (0) to `Left` (3).
void ModelingLazySusan::RotateClockwise(bool instant) {
    StepBy(3, instant);
}

void ModelingLazySusan::RotateTowards(SplineModelingOrientation side) {
    // The steady spin loops for ever and cannot clear its own flag, so whatever replaces it must
    // do so.
    isAutoRotating = false;
    Routine::StopAndStart(rotateRoutine, RotateRoutine(side), this);
}

Steps ModelingLazySusan::RotateRoutine(SplineModelingOrientation side) {
    OnRotateStarted.Dispatch();
    // Set before the tween, so that a step asked for in mid-turn counts from the side being turned
    // to. A turn that is replaced before its end does not send `OnRotateEnded`.
    currentOrientation = side;
    co_yield Tweens::Rotate(Owner(), GetRotationForOrientation(side), TurnDuration).SetEase(Ease::InOutSine);
    OnRotateEnded.Dispatch();
}

// Leaves `currentOrientation` alone, so the table's real angle no longer matches it until a turn
// to a side follows.
void ModelingLazySusan::AutoRotate(float speed) {
    Routine::StopAndStart(rotateRoutine, AutoRotateRoutine(speed), this);
    isAutoRotating = true;
}

Steps ModelingLazySusan::AutoRotateRoutine(float speed) {
    while (true) {
        Owner()->SetRotation(AngleAxis(speed * Time::Delta(), Axis::Up) * Owner()->Rotation());
        co_yield NextFrame;
    }
}

// Stops the table at whatever angle it has reached; the caller has to turn it to a side.
void ModelingLazySusan::CancelRotation() {
    KillInitialSpin();
    isAutoRotating = false;
    Routine::StopAndClear(rotateRoutine);
    StopRotationSound();
}

// With an offset of 0.05 and a height of 0.35 the total is 0.4: the pin gets a y scale of 0.2 and
// its centre at 0.2, and the target sits at 0.4.
void ModelingLazySusan::SetPinHeight(float height) {
    const float total = heightOffsetPin + height;
    const Vector3 scale = holdingPinTransform->LocalScale();
    holdingPinTransform->SetLocalScale({scale.x, total * 0.5f, scale.z});
    holdingPinTransform->SetLocalPosition({0, total * 0.5f, 0});
    targetTransform->SetLocalPosition({0, total, 0});
}

// Empty when there is no main camera or the pointer's ray misses the plane; callers then ignore
// the move.
std::optional<Vector3> ModelingLazySusan::HitDragPlane(Vector2 pointer) const {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(pointer);
    const auto along = dragPlane.Raycast(ray);
    return along ? std::optional(ray.PointAt(*along)) : std::nullopt;
}

void ModelingLazySusan::OnObjectGrabbed(Ref<InteractionController> controller, Vector2 mousePosition) {
    LazySusanBase::OnObjectGrabbed(controller, mousePosition);
    if (!canInteract) return;
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    // The plane faces the camera as it stands at the grab. It and `planeRight` are kept for the
    // whole drag, so all moves are measured along the same direction.
    dragPlane = Plane::Through(Owner()->Position(), -camera->Owner()->Forward());
    const auto hit = HitDragPlane(mousePosition);
    if (!hit) return;
    startDragPosition = *hit;
    hasRotatedThisInteraction = false;
    planeRight = camera->Owner()->Right();
    OnObjectMoved(controller, mousePosition);
}

void ModelingLazySusan::OnObjectMoved(Ref<InteractionController>, Vector2 mousePosition) {
    if (!canInteract || hasRotatedThisInteraction) return;
    const auto hit = HitDragPlane(mousePosition);
    if (!hit) return;
    const float along = Dot(planeRight, *hit - startDragPosition);
    // A drag of exactly the threshold does not turn the table yet. Past it, a drag to the camera's
    // left turns it counterclockwise.
    if (std::abs(along) <= dragMoveThreshold) return;
    if (along < 0)
        RotateCounterClockwise(false);
    else
        RotateClockwise(false);
    hasRotatedThisInteraction = true;
}

Tween ModelingLazySusan::GetInitialSpinTween(int degreesY, float duration) {
    return Tweens::LocalRotateBy(Owner(), Axis::Up * float(degreesY), duration).SetEase(Ease::OutCubic);
}

}
