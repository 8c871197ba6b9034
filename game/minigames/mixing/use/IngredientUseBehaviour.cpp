/*
 * Keeps the start and the stop of a use paired, and supplies the toss shared by spent containers
 * and wrappers. StartUsing and StopUsing flip one flag before they call the subclass hooks, so
 * repeated calls have no effect. Subclasses shape the toss through small virtual getters.
 */
#include "game/minigames/mixing/use/IngredientUseBehaviour.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/minigames/core/physics/PhysicsBody.h"
#include "game/minigames/mixing/grabbing/MixingObjectGrabber.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"

namespace Corvane::Project {

void IngredientUseBehaviour::Reflect(TypeBuilder<IngredientUseBehaviour>& type) {
    type.Base<Component>().Field("ingredientObject", &IngredientUseBehaviour::ingredientObject).Required();
}

void IngredientUseBehaviour::StartUsing(const Ref<MixingObjectGrabber>& mixingObjectGrabber) {
    // The flag is set before the hook runs, so a StopUsing made from within OnStartUsing still
    // reaches OnStopUsing.
    if (std::exchange(isUsing, true)) return;
    OnStartUsing(mixingObjectGrabber);
    StartedUsingEvent.Dispatch();
}

void IngredientUseBehaviour::StopUsing() {
    if (std::exchange(isUsing, false)) OnStopUsing();
}

void IngredientUseBehaviourDisposable::Reflect(TypeBuilder<IngredientUseBehaviourDisposable>& type) {
    type.Base<IngredientUseBehaviour>();
}

void IngredientUseBehaviourDisposable::SelfDispose(const Ref<MixingObjectGrabber>& objectGrabber) {
    if (objectGrabber) objectGrabber->StopGrabbing(SelfDisposeApplyReleaseForces());
    const Ref<Rigidbody> body = ingredientObject->PhysicsBody()->Rigidbody();
    // Without a rigidbody the object is still released from the hand, but gets no toss.
    if (!body) return;

    const bool isOnTheRight = Camera::Main()->WorldToViewportPoint(Owner()->Position()).x > 0.5f;
    const float side = isOnTheRight ? Random::Shared().Range(0.5f, 1.0f) : Random::Shared().Range(-1.0f, -0.5f);
    const float depth = Random::Shared().Range(-0.5f, 0.5f);
    // Clears motion left over from the hand, so the toss depends on the impulses below alone.
    body->SetVelocity({});
    body->SetAngularVelocity({});
    body->drag = DisposedWrappingRigidbodyDrag();
    // With a side of 0.8, a depth of 0.2 and the default getters, the impulse is (0.32, 0.4, 0.08)
    // and the torque about z is -0.56.
    body->AddForce(Vector3(side, HeightForceScale(), depth) * SelfDisposeThrowForce(), ForceMode::Impulse);
    body->AddTorque({0, 0, -side * SelfDisposeThrowTorqueForce()}, ForceMode::Impulse);
}

}
