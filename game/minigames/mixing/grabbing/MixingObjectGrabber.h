#pragma once

#include "engine/scene/Component.h"
#include "framework/core/events/SafeEvent.h"
#include "framework/core/routines/Routine.h"

namespace Corvane::Project {

class MixingGrabbableObject;
class MixingIngredientObject;

/// Lets one finger carry ingredients about a plane through the origin, and starts using the one it holds when that
/// comes low enough, or near enough to a tin.
class MixingObjectGrabber : public Component {
public:
    enum class UseTriggerType { ByHeight, ByProximity };

    static void Reflect(TypeBuilder<MixingObjectGrabber>& type);

    void StartGrabbing(const Ref<MixingGrabbableObject>& grabbableObject);
    /// With `applyForces`, what is let go of up by the shelf is tossed back onto it.
    void StopGrabbing(bool applyForces);
    void UpdateGrabbablePosition(Vector2 mousePosition);
    /// While blocked it grabs nothing, and lets go of what it holds.
    void SetInputBlocked(bool blocked);
    bool IsInputBlocked() const { return inputBlocked; }
    const Ref<MixingGrabbableObject>& CurrentGrabbable() const { return currentGrabbable; }
    void AddUseByProximityTarget(Ref<SceneObject> target) { useByProximityTargets.push_back(std::move(target)); }

    Vector3 GetPlanePosition(Vector2 mousePosition) const;
    static Ref<MixingGrabbableObject> GetGrabbableUnderCursor(Vector2 mousePosition);

    /// A velocity: y upwards, and z away from the camera.
    Vector3 ReleaseForce() const { return releaseForce; }
    /// An acceleration that lasts one physics step.
    Vector3 JumpForce() const { return jumpForce; }
    float MinJumpWaitTime() const { return minJumpWaitTime; }
    float MaxJumpWaitTime() const { return maxJumpWaitTime; }
    float GrabHeightOffset() const { return grabHeightOffset; }

    SafeEvent<Ref<MixingGrabbableObject>> ObjectGrabbedEvent;
    SafeEvent<Ref<MixingIngredientObject>> OnStartedUsingIngredientEvent;
    /// Let go over the tin before it was done, it is on its way back to where it was picked up.
    SafeEvent<Ref<MixingIngredientObject>> SentBackEvent;

private:
    struct ScreenInput {
        bool isTouchingScreen, isNewTouch;
        Vector2 mousePosition;
    };

    void OnUpdate() override;
    void OnDisable() override;
    ScreenInput UpdateScreenInput();
    Steps StartGrabbingEnumerator();
    bool IsInUseZone(Vector3 heldPosition) const;
    void SetUsing(bool wanted);

    UseTriggerType useTriggerType = UseTriggerType::ByHeight;
    float grabTransitionTime = 0.2f;
    float minDragHeight = 0.1f, maxDragDepth = Infinity;
    float shelfAreaHeight = 1, minDistanceToTarget = 0.1f;
    float throwUpYVelocity = 0.3f, throwDownYVelocity = 0.1f;
    /// Keeps what is held out from under the finger.
    float grabHeightOffset = 0.15f;
    Vector3 releaseForce{0, 70, 120};
    Vector3 intersectionPlaneNormal{0, 0, 1};
    float minJumpWaitTime = 0, maxJumpWaitTime = 0;
    Vector3 jumpForce{0, 70, 0};

    Ref<MixingGrabbableObject> currentGrabbable;
    int currentFingerIndex = 0;
    bool isHoldingDownTouch = false, isUsingIngredient = false;
    bool inputBlocked = false;
    Routine startGrabbingRoutine;
    float transitionToGrabFactor = 0;
    Vector3 transitionPosition;
    Quaternion transitionRotation;
    std::optional<Vector3> previousTargetPosition;
    Vector3 velocity;
    std::vector<Ref<SceneObject>> useByProximityTargets;
};

}
