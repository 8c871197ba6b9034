/*
 * Takes an ingredient through lying idle, being held, and being let go or sent back. `Initialize`
 * has to come first, since the other methods reach the body, sounds and animation through the
 * ingredient it stores. A grab records the current pose; the grabber then ends it with
 * `OnStopGrab`, which gives the object back to physics, or with `ReturnToRest`, which glides it to
 * that pose with its colliders still off. Hopping runs in a routine of its own and ends at the
 * first grab of any object.
 */
#include "game/minigames/mixing/grabbing/MixingGrabbableObject.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/minigames/core/physics/PhysicsBody.h"
#include "game/minigames/mixing/grabbing/MixingObjectGrabber.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"

namespace Corvane::Project {

void MixingGrabbableObject::Initialize(Ref<MixingIngredientObject> ingredient, Ref<MixingObjectGrabber> objectGrabber) {
    mixingIngredientObject = std::move(ingredient);
    grabPoint = {Owner(), mixingIngredientObject->GrabPoint()};
    // Collected once, so a collider added to a child later is not switched with the rest.
    colliders = GetComponentsInChildren<Collider>();
    subscribedGrabber = std::move(objectGrabber);
    objectGrabbed = subscribedGrabber->ObjectGrabbedEvent += {this, &MixingGrabbableObject::OnAnyObjectGrabbed};
    StartJumping(subscribedGrabber->MinJumpWaitTime(), subscribedGrabber->MaxJumpWaitTime());
}

namespace {

constexpr float ReturnSeconds = 0.45f, VanishSeconds = 0.25f;

}

const Ref<PhysicsBody>& MixingGrabbableObject::PhysicsBody() const {
    return mixingIngredientObject->PhysicsBody();
}

void MixingGrabbableObject::OnStartGrab(Ref<MixingObjectGrabber> grabber) {
    // A glide still running would go on moving the object while it is held, and would switch its
    // colliders back on at the end.
    Routine::StopAndClear(returnRoutine);
    restPosition = Owner()->Position();
    restRotation = Owner()->Rotation();
    currentGrabber = std::move(grabber);
    mixingIngredientObject->Animation()->SetIsHoldingParameter(true);
    mixingIngredientObject->PlayGrabSounds();
}

void MixingGrabbableObject::OnStopGrab(bool isThrowing, bool throwOnShelf, Vector3 velocity) {
    mixingIngredientObject->Animation()->SetIsHoldingParameter(false);
    SetCollidersEnabled(true);
    if (throwOnShelf) {
        const Vector3 away = Normalized(Owner()->Position() - Camera::Main()->Owner()->Position());
        const Vector3 force = currentGrabber->ReleaseForce();
        // Only y and z of the release force are used. With (0, 70, 120) and an object seen along
        // (0, -0.6, 0.8), the push is (0, -72, 96) plus 70 upwards, which makes (0, -2, 96). The
        // force comes from `currentGrabber`, so that may be cleared only after this.
        velocity = away * force.z + Axis::Up * force.y + (isThrowing ? velocity : Vector3());
    }
    PhysicsBody()->Rigidbody()->SetVelocity(velocity);
    currentGrabber = nullptr;
    mixingIngredientObject->PlayReleaseSound();
    mixingIngredientObject->DropPhysicsPush(1);
}

void MixingGrabbableObject::OnDestroy() {
    OnAnyObjectGrabbed();
    // Taken off the shelf on its way back: it arrives at once, solid again.
    if (returnRoutine.Running() && !mixingIngredientObject->HasBeenReplaced()) {
        Routine::StopAndClear(returnRoutine);
        Owner()->SetPosition(restPosition);
        Owner()->SetRotation(restRotation);
        SetCollidersEnabled(true);
    }
}

void MixingGrabbableObject::ReturnToRest() {
    mixingIngredientObject->Animation()->SetIsHoldingParameter(false);
    currentGrabber = nullptr;
    Routine::StopAndStart(returnRoutine, ReturnEnumerator(), this);
}

Steps MixingGrabbableObject::ReturnEnumerator() {
    // Out of reach of the finger and of what lies in the tin until it is back.
    const Ref<SceneObject> object = Owner();
    Tween turn = Tweens::Rotate(object, restRotation, ReturnSeconds);
    co_yield Tweens::Move(object, restPosition, ReturnSeconds).SetEase(Ease::InOutSine).AsSteps();
    // Only the move is waited for, so the turn is brought to its end here, though both last
    // equally long. Whether a fresh one has taken the place is asked after the glide, so a
    // replacement made on the way counts too.
    turn.Complete();
    if (mixingIngredientObject->HasBeenReplaced()) {
        co_yield Tweens::Scale(object, 0.0f, VanishSeconds).SetEase(Ease::InBack).AsSteps();
        Destroy(object);
        co_return;
    }
    SetCollidersEnabled(true);
    PhysicsBody()->Rigidbody()->SetVelocity({});
    mixingIngredientObject->PlayReleaseSound();
}

void MixingGrabbableObject::SetCollidersEnabled(bool enabled) {
    for (const Ref<Collider>& collider : colliders) collider->SetEnabled(enabled);
    if (enabled)
        PhysicsBody()->EnablePhysics();
    else
        PhysicsBody()->DisablePhysics();
}

void MixingGrabbableObject::StartJumping(float minWaitTime, float maxWaitTime) {
    Routine::StopAndStart(jumpRoutine, JumpInPlaceEnumerator(minWaitTime, maxWaitTime), this);
}

Steps MixingGrabbableObject::JumpInPlaceEnumerator(float minWaitTime, float maxWaitTime) {
    while (true) {
        co_yield WaitForSeconds(Random::Shared().Range(minWaitTime, maxWaitTime));
        // A skipped hop goes back to the wait, so the loop does not spin. There is no hop while
        // physics is off, nor once `subscribedGrabber` has been cleared, even if `StartJumping` is
        // called again.
        if (!subscribedGrabber || !PhysicsBody()->IsPhysicsEnabled()) continue;
        PhysicsBody()->Rigidbody()->AddForce(subscribedGrabber->JumpForce(), ForceMode::Acceleration);
    }
}

void MixingGrabbableObject::OnAnyObjectGrabbed() {
    StopJumping();
    UnsubscribeFromGrabEvent();
}

void MixingGrabbableObject::UnsubscribeFromGrabEvent() {
    objectGrabbed.Reset();
    subscribedGrabber = nullptr;
}

}
