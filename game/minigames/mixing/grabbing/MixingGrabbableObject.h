#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/core/routines/Routine.h"
#include "game/minigames/core/placement/RelativeTransform.h"

namespace Corvane::Engine {
class Collider;
}

namespace Corvane::Project {

class MixingIngredientObject;
class MixingObjectGrabber;
class PhysicsBody;

/// An ingredient has this for as long as it may be picked up. It hops for attention until anything is.
class MixingGrabbableObject : public Component {
public:
    void Initialize(Ref<MixingIngredientObject> ingredient, Ref<MixingObjectGrabber> objectGrabber);

    const Ref<MixingIngredientObject>& IngredientObject() const { return mixingIngredientObject; }
    const Ref<Project::PhysicsBody>& PhysicsBody() const;
    const RelativeTransform& GrabPoint() const { return grabPoint; }
    const Ref<MixingObjectGrabber>& CurrentGrabber() const { return currentGrabber; }
    bool IsGrabbed() const { return bool(currentGrabber); }

    void OnStartGrab(Ref<MixingObjectGrabber> grabber);
    /// `throwOnShelf` tosses it away from the camera; `isThrowing` keeps the finger's velocity on top of that.
    void OnStopGrab(bool isThrowing, bool throwOnShelf, Vector3 velocity);
    /// Let go where it would be used, it glides back to where it was picked up, rather than falling into the tin
    /// where nothing would use it. One that a fresh one has replaced there goes away instead.
    void ReturnToRest();
    bool IsReturning() const { return returnRoutine.Running(); }
    /// The body comes and goes with them.
    void SetCollidersEnabled(bool enabled);

    void StartJumping(float minWaitTime, float maxWaitTime);
    void StopJumping() { Routine::StopAndClear(jumpRoutine); }

private:
    void OnDestroy() override;
    void OnAnyObjectGrabbed();
    void UnsubscribeFromGrabEvent();
    Steps JumpInPlaceEnumerator(float minWaitTime, float maxWaitTime);
    Steps ReturnEnumerator();

    RelativeTransform grabPoint;
    Ref<MixingIngredientObject> mixingIngredientObject;
    Ref<MixingObjectGrabber> currentGrabber, subscribedGrabber;
    Routine jumpRoutine, returnRoutine;
    /// Where it was when it was picked up.
    Vector3 restPosition;
    Quaternion restRotation;
    std::vector<Ref<Collider>> colliders;
    Subscription objectGrabbed;
};

}
