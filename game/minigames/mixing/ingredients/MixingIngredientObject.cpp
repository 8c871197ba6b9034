/*
 * Runs an ingredient's life in the scene: it can be made grabbable, it asks its shelf for a
 * replacement once it is carried off or destroyed, and it plays its sounds. The shelf and slot
 * references decide whether a replacement is due, and hasReplenished keeps OnDestroy from asking
 * again after the routine has. A use behaviour, where there is one, can take over the grab and
 * impact sounds.
 */
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "game/minigames/core/physics/PhysicsBody.h"
#include "game/minigames/mixing/grabbing/MixingGrabbableObject.h"
#include "game/minigames/mixing/shelves/ShelfBase.h"
#include "game/minigames/mixing/shelves/ShelfSlot.h"
#include "game/minigames/mixing/use/IngredientUseBehaviour.h"
#include "presentation/audio/data/AudioPlayableModifier.h"

namespace Corvane::Project {
namespace {

constexpr float ReplenishCheckInterval = 1;
constexpr float SilentImpactSpeed = 0.1f;

}

void MixingIngredientObject::Reflect(TypeBuilder<MixingIngredientObject>& type) {
    using Self = MixingIngredientObject;
    type.Base<Component>().Field("useBehaviour", &Self::useBehaviour);
    type.Field("physicsBody", &Self::physicsBody).Required().Field("animation", &Self::animation).Required();
    type.Field("grabPoint", &Self::grabPoint).Field("grabSound", &Self::grabSound);
    type.Field("grabSwishSound", &Self::grabSwishSound).Field("releaseSound", &Self::releaseSound);
    type.Field("impactSound", &Self::impactSound);
}

void MixingIngredientObject::OnDestroy() {
    Routine::StopAndClear(replenishCheckRoutine);
    // A scene that is unloading or an application that is quitting must not get new objects.
    // Otherwise an ingredient destroyed before its replacement came, such as one used up near its
    // slot, is replaced now.
    const bool sceneGoesOn = !Application::IsQuitting() && Owner()->GetScene()->IsLoaded();
    if (sceneGoesOn && HasRefillingSlot() && !hasReplenished)
        shelfReference->Replenish(ingredientConfig, slotReference);
    OnDestroyedEvent.Dispatch();
}

void MixingIngredientObject::EnableGrabbable(const Ref<MixingObjectGrabber>& objectGrabber) {
    if (mixingGrabbableObject) return;
    mixingGrabbableObject = Owner()->AddComponent<Project::MixingGrabbableObject>();
    mixingGrabbableObject->Initialize(this, objectGrabber);
}

void MixingIngredientObject::DisableGrabbable() {
    // The field is emptied first, so IsBeingHeld() is false at once and EnableGrabbable can add a
    // new component.
    Destroy(std::exchange(mixingGrabbableObject, nullptr));
}

bool MixingIngredientObject::IsBeingHeld() const {
    return mixingGrabbableObject && mixingGrabbableObject->IsGrabbed();
}

void MixingIngredientObject::DropPhysicsPush(float forceModifier) {
    // The range is symmetric about 0: with a modifier of 2 the push lies between -1 and 1, and the
    // spin on each axis between -0.02 and 0.02.
    const auto draw = [&](float limit) {
        return Random::Shared().Range(-limit * forceModifier, limit * forceModifier);
    };
    physicsBody->Rigidbody()->AddForce(Axis::Forward * draw(0.5f));
    physicsBody->Rigidbody()->AddTorque(Vector3{draw(0.01f), draw(0.01f), draw(0.01f)});
}

void MixingIngredientObject::SetAnimationVectors(Vector3 in, Vector3 out) {
    inAnimationVector = in;
    outAnimationVector = out;
}

void MixingIngredientObject::SetReplenishReferences(Ref<ShelfBase> shelf, Ref<ShelfSlot> shelfSlot) {
    shelfReference = std::move(shelf);
    slotReference = std::move(shelfSlot);
}

void MixingIngredientObject::DetachFromShelf() {
    // Both steps are needed. Without a slot the check can't succeed, so the loop would go on
    // waiting, and with the references still set OnDestroy would ask for a replacement.
    Routine::StopAndClear(replenishCheckRoutine);
    SetReplenishReferences(nullptr, nullptr);
}

bool MixingIngredientObject::HasRefillingSlot() const {
    return shelfReference && slotReference && slotReference->AllowReplenish();
}

void MixingIngredientObject::TryStartReplenishCheckRoutine() {
    if (HasRefillingSlot()) Routine::StopAndStart(replenishCheckRoutine, ReplenishCheckRoutine(), this);
}

Steps MixingIngredientObject::ReplenishCheckRoutine() {
    // Starting the watch again makes HasBeenReplaced() false until the next replacement. The first
    // check comes after one interval, not at once.
    hasReplenished = false;
    while (!hasReplenished) {
        co_yield WaitForSeconds(ReplenishCheckInterval);
        hasReplenished = TryReplenishAtSlotReference();
    }
}

bool MixingIngredientObject::TryReplenishAtSlotReference() {
    if (!HasRefillingSlot()) return false;
    // The slot decides which distance is enough. A result of true means that the shelf was asked;
    // the routine stores it and ends.
    if (!slotReference->CanReplenishAtDistance(Distance(slotReference->Owner()->Position(), Owner()->Position())))
        return false;
    shelfReference->Replenish(ingredientConfig, slotReference);
    return true;
}

void MixingIngredientObject::TryRegisterIngredientToShelf(const Ref<MixingIngredientObject>& newIngredient) {
    if (shelfReference) shelfReference->RegisterIngredient(newIngredient);
}

void MixingIngredientObject::OnCollisionEnter(const Collision& collision) {
    // True from the behaviour means that the common sound must not play. It is asked first, even
    // for slow impacts and while the audio is muted.
    if (useBehaviour && useBehaviour->PlayImpactSound()) return;
    if (LengthSquared(collision.relativeVelocity) <= SilentImpactSpeed * SilentImpactSpeed) return;
    PlayImpactSound(Length(collision.impulse), Length(collision.relativeVelocity));
}

void MixingIngredientObject::PlayImpactSound(float impactForce, float impactVelocity) {
    if (audioMuted) return;
    impactSound.Play(Owner());
    OnSetModifier.Dispatch(AudioPlayableModifier::ImpactForce(), impactForce);
    OnSetModifier.Dispatch(AudioPlayableModifier::ImpactVelocity(), impactVelocity);
}

void MixingIngredientObject::PlayGrabSounds() {
    if (audioMuted) return;
    // The behaviour can replace the grab sound, but the swish plays either way.
    if (!useBehaviour || !useBehaviour->PlayGrabSound()) grabSound.Play(Owner());
    grabSwishSound.Play(Owner());
}

void MixingIngredientObject::PlayReleaseSound() {
    if (!audioMuted) releaseSound.Play(Owner());
}

void MixingIngredientObject::SetAudioMutedAfterDelay(bool muted, float delay) {
    // A new call cancels the one still waiting, so the last one wins. SetAudioMuted doesn't cancel
    // it, so a pending change still lands afterwards.
    Routine::StopAndStart(delayedAudioMuteEnumerator, SetAudioMutedAfterDelayEnumerator(muted, delay), this);
}

Steps MixingIngredientObject::SetAudioMutedAfterDelayEnumerator(bool muted, float delay) {
    co_yield WaitForSeconds(delay);
    audioMuted = muted;
}

}
