/*
 * Follows one finger from frame to frame and turns it into grabbing, carrying, using and letting
 * go. A new touch over a grabbable calls `StartGrabbing`; while the finger stays down,
 * `UpdateGrabbablePosition` moves the object and starts or stops its use, and `StopGrabbing`
 * chooses between a drop, a toss and a return. That choice rests on the last target position and
 * velocity, which the carrying keeps up to date. Using an ingredient may itself end the grab, so
 * `currentGrabbable` can be empty after `SetUsing`.
 */
#include "game/minigames/mixing/grabbing/MixingObjectGrabber.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "game/minigames/core/interaction/RaycastHelper.h"
#include "game/minigames/core/lifecycle/MiniGamePauseController.h"
#include "game/minigames/mixing/grabbing/MixingGrabbableObject.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/use/IngredientUseBehaviour.h"

namespace Corvane::Project {

void MixingObjectGrabber::Reflect(TypeBuilder<MixingObjectGrabber>& type) {
    using Self = MixingObjectGrabber;
    type.Base<Component>()
        .Field("useTriggerType", &Self::useTriggerType)
        .Field("grabTransitionTime", &Self::grabTransitionTime);
    type.Field("minDragHeight", &Self::minDragHeight).Field("maxDragDepth", &Self::maxDragDepth);
    type.Field("shelfAreaHeight", &Self::shelfAreaHeight).Field("minDistanceToTarget", &Self::minDistanceToTarget);
    type.Field("throwUpYVelocity", &Self::throwUpYVelocity).Field("throwDownYVelocity", &Self::throwDownYVelocity);
    type.Field("grabHeightOffset", &Self::grabHeightOffset).Field("releaseForce", &Self::releaseForce);
    type.Field("intersectionPlaneNormal", &Self::intersectionPlaneNormal)
        .Field("minJumpWaitTime", &Self::minJumpWaitTime);
    type.Field("maxJumpWaitTime", &Self::maxJumpWaitTime).Field("jumpForce", &Self::jumpForce);
}

void MixingObjectGrabber::SetInputBlocked(bool blocked) {
    inputBlocked = blocked;
    if (blocked) StopGrabbing(true);
}

void MixingObjectGrabber::OnUpdate() {
    // The touch is read even while input is blocked, so a finger that came down during the block
    // does not count as new once it is lifted.
    const ScreenInput input = UpdateScreenInput();
    if (inputBlocked) return;
    if (input.isTouchingScreen && input.isNewTouch) {
        if (const auto grabbable = GetGrabbableUnderCursor(input.mousePosition)) StartGrabbing(grabbable);
    }
    if (!input.isTouchingScreen || MiniGamePauseController::IsPaused())
        StopGrabbing(true);
    else
        UpdateGrabbablePosition(input.mousePosition);
}

void MixingObjectGrabber::OnDisable() {
    // When the whole scene goes, there is nothing left to drop it onto.
    if (!Application::IsQuitting() && Owner()->GetScene()->IsLoaded()) StopGrabbing(true);
    // A finger still down when this is enabled again then counts as a new touch and can grab.
    isHoldingDownTouch = false;
}

MixingObjectGrabber::ScreenInput MixingObjectGrabber::UpdateScreenInput() {
    const std::span<const Touch> touches = Input::Touches();
    // `exchange` gives the state of the last frame while storing this one, so a touch is new only
    // when there was none before. If finger 3 is down and finger 5 joins it, nothing is new and
    // finger 3 stays the one followed.
    const bool isNewTouch = !std::exchange(isHoldingDownTouch, !touches.empty()) && !touches.empty();
    if (isNewTouch) currentFingerIndex = touches.front().fingerId;
    // Once the first finger has lifted, the others grab nothing until they have too.
    const auto touch = std::ranges::find(touches, currentFingerIndex, &Touch::fingerId);
    if (touch == touches.end() || !touch->IsDown()) {
        isHoldingDownTouch = Input::PointerHeld();
        return {};
    }
    return {true, isNewTouch, touch->position};
}

Ref<MixingGrabbableObject> MixingObjectGrabber::GetGrabbableUnderCursor(Vector2 mousePosition) {
    const auto object =
        RaycastHelper::GetGameObjectUnderCursor(~LayerMask::Of(Layers::IgnoreRaycast), mousePosition, false);
    // The collider that was hit may sit on a child, so the grabbable is looked for up the
    // hierarchy. Hitting something that has none gives null, and nothing is grabbed.
    return object ? object->GetComponentInParent<MixingGrabbableObject>() : nullptr;
}

Vector3 MixingObjectGrabber::GetPlanePosition(Vector2 mousePosition) const {
    const Ray ray = Camera::Main()->ScreenPointToRay(mousePosition);
    if (const auto distance = Plane::Through({}, intersectionPlaneNormal).Raycast(ray)) return ray.PointAt(*distance);
    Log::Error("Trying to raycast to the intersection plane, but it wasn't hit. This should never happen.");
    return {};
}

void MixingObjectGrabber::StartGrabbing(const Ref<MixingGrabbableObject>& grabbableObject) {
    // Whatever is still held is let go first, as its state shares the members set below.
    StopGrabbing(true);
    transitionPosition = grabbableObject->GrabPoint().GetPosition();
    transitionRotation = grabbableObject->GrabPoint().GetRotation();
    currentGrabbable = grabbableObject;
    grabbableObject->OnStartGrab(this);
    grabbableObject->SetCollidersEnabled(false);
    transitionToGrabFactor = 0;
    Routine::StopAndStart(startGrabbingRoutine, StartGrabbingEnumerator(), this);
    // Sent last, so listeners find the grab fully set up. Idle grabbables stop hopping in answer
    // to it.
    ObjectGrabbedEvent.Dispatch(grabbableObject);
}

Steps MixingObjectGrabber::StartGrabbingEnumerator() {
    // With a transition of 0.2 s and frames of 0.08 s the factor goes 0.4, 0.8, and then 0.24 ends
    // the loop. The line after it is what brings the factor to exactly 1.
    for (float timer = Time::Delta(); timer <= grabTransitionTime; timer += Time::Delta()) {
        transitionToGrabFactor = timer / grabTransitionTime;
        co_yield NextFrame;
    }
    transitionToGrabFactor = 1;
}

void MixingObjectGrabber::UpdateGrabbablePosition(Vector2 mousePosition) {
    if (!currentGrabbable) return;
    Vector3 target = GetPlanePosition(mousePosition) + Axis::Up * grabHeightOffset;
    // The limits apply after the finger offset: a plane point at height -0.3 becomes -0.15 with an
    // offset of 0.15, and is then raised to a minimum of 0.1.
    target.y = std::max(minDragHeight, target.y);
    target.z = std::min(maxDragDepth, target.z);
    // Measured on the target under the finger, not on the object that is still easing towards it.
    // A frame of zero length would divide by zero, so it gives no velocity.
    velocity = Time::Delta() != 0 ? (target - previousTargetPosition.value_or(target)) / Time::Delta() : Vector3();
    previousTargetPosition = target;

    const Vector3 heldPosition = Lerp(transitionPosition, target, transitionToGrabFactor);
    currentGrabbable->GrabPoint().SetRelativePositionAndRotation(
        heldPosition, Lerp(transitionRotation, Quaternion(), transitionToGrabFactor));
    // Use waits for the transition to end, so an object that merely passes through the zone on its
    // way to the finger does not start. This stays the last step, because using may let go of the
    // object.
    if (currentGrabbable->IngredientObject()->HasUseBehaviour() && !startGrabbingRoutine.Running())
        SetUsing(IsInUseZone(heldPosition));
}

bool MixingObjectGrabber::IsInUseZone(Vector3 heldPosition) const {
    if (useTriggerType == UseTriggerType::ByHeight) return heldPosition.y < shelfAreaHeight;
    // Height does not matter here: a target at the origin and an object at (0.03, 2, 0.04) are
    // 0.05 apart, which is within 0.1. Targets that are gone are skipped, and with no targets
    // nothing is ever in the zone.
    return std::ranges::any_of(useByProximityTargets, [&](const Ref<SceneObject>& target) {
        return target && Length(ProjectOnPlane(target->Position() - heldPosition, Axis::Up)) < minDistanceToTarget;
    });
}

void MixingObjectGrabber::SetUsing(bool wanted) {
    if (std::exchange(isUsingIngredient, wanted) == wanted) return;
    // Unwrapping lets go of it, so it is no longer the current one afterwards.
    const Ref<MixingIngredientObject> ingredient = currentGrabbable->IngredientObject();
    // The flag already holds `wanted`, so an ingredient that cannot be used on entry is not asked
    // again each frame, only after it has left the zone and come back.
    if (!wanted || !ingredient->UseBehaviour()->CanUse()) return ingredient->UseBehaviour()->StopUsing();
    ingredient->UseBehaviour()->StartUsing(this);
    OnStartedUsingIngredientEvent.Dispatch(ingredient);
}

void MixingObjectGrabber::StopGrabbing(bool applyForces) {
    // Also when what was held has been destroyed, or the next thing grabbed would never start being used.
    const bool wasUsing = std::exchange(isUsingIngredient, false);
    if (!currentGrabbable) return;
    Routine::StopAndClear(startGrabbingRoutine);
    const bool isInShelfArea = previousTargetPosition && previousTargetPosition->y > shelfAreaHeight;
    // With a shelf height of 1 and a downward limit of 0.1, letting go at height 1.4 with a
    // vertical speed of 0.05 tosses it onto the shelf. At -0.5 it counts as falling, and an
    // unfinished ingredient with a use behaviour is sent back if use goes by height.
    const bool throwOnShelf = applyForces && isInShelfArea && velocity.y > -throwDownYVelocity;
    const Ref<MixingIngredientObject> ingredient = currentGrabbable->IngredientObject();
    if (wasUsing) ingredient->UseBehaviour()->StopUsing();
    // A bottle or a packet does its work in the hand; dropped into the tin it would count for nothing. So it goes back
    // when it is let go over the tin, and also when it is let go still high up but on its way down, which would drop it
    // there as well: only one tossed back onto the shelf stays where it lands.
    const bool isOverTheTin = previousTargetPosition && IsInUseZone(*previousTargetPosition);
    const bool isFallingFromTheShelf =
        useTriggerType == UseTriggerType::ByHeight && applyForces && isInShelfArea && !throwOnShelf;
    // An ingredient without a use behaviour, or one whose use is finished, is simply released,
    // even over the tin.
    const bool sendsBack = ingredient->HasUseBehaviour() && !ingredient->UseBehaviour()->IsFinished() &&
                           (isOverTheTin || isFallingFromTheShelf);
    if (sendsBack)
        currentGrabbable->ReturnToRest();
    else
        currentGrabbable->OnStopGrab(velocity.y > throwUpYVelocity, throwOnShelf, velocity);
    // Cleared before the event, so a listener finds nothing held and may start a new grab without
    // it being wiped afterwards.
    currentGrabbable = nullptr;
    velocity = {};
    if (sendsBack) SentBackEvent.Dispatch(ingredient);
}

}
