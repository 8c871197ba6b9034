#include "game/minigames/mixing/grabbing/MixingGrabbableObject.h"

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
    colliders = GetComponentsInChildren<Collider>();
    subscribedGrabber = std::move(objectGrabber);
    subscribedGrabber->ObjectGrabbedEvent += {this, &MixingGrabbableObject::OnAnyObjectGrabbed};
    StartJumping(subscribedGrabber->MinJumpWaitTime(), subscribedGrabber->MaxJumpWaitTime());
}

const Ref<PhysicsBody>& MixingGrabbableObject::PhysicsBody() const {
    return mixingIngredientObject->PhysicsBody();
}

void MixingGrabbableObject::OnStartGrab(Ref<MixingObjectGrabber> grabber) {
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
        velocity = away * force.z + Axis::Up * force.y + (isThrowing ? velocity : Vector3());
    }
    PhysicsBody()->Rigidbody()->SetVelocity(velocity);
    currentGrabber = nullptr;
    mixingIngredientObject->PlayReleaseSound();
    mixingIngredientObject->DropPhysicsPush(1);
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
        if (!subscribedGrabber || !PhysicsBody()->IsPhysicsEnabled()) continue;
        PhysicsBody()->Rigidbody()->AddForce(subscribedGrabber->JumpForce(), ForceMode::Acceleration);
    }
}

void MixingGrabbableObject::OnAnyObjectGrabbed() {
    StopJumping();
    UnsubscribeFromGrabEvent();
}

void MixingGrabbableObject::UnsubscribeFromGrabEvent() {
    if (subscribedGrabber) subscribedGrabber->ObjectGrabbedEvent -= {this, &MixingGrabbableObject::OnAnyObjectGrabbed};
    subscribedGrabber = nullptr;
}

}
