/*
 * Replaces a packed ingredient with its content and leaves the wrapper to be thrown aside. A
 * normal use sets the animation, calls Unpack to create and drop the content, and then disposes of
 * the wrapper; UnpackInstantly does the middle step alone. The isUnpacked flag links it all: it
 * ends further use, permits disposal and switches the grab and impact sounds to those of the empty
 * wrapper.
 */
#include "game/minigames/mixing/use/IngredientUnpackBehaviour.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/physics/PhysicsBody.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "presentation/audio/data/AudioPlayableModifier.h"

namespace Corvane::Project {
namespace {

constexpr float UnpackedIngredientDropForce = 5;
constexpr float MuteUnpackedIngredientAudioDelay = 1;

}

void IngredientUnpackBehaviour::Reflect(TypeBuilder<IngredientUnpackBehaviour>& type) {
    using Self = IngredientUnpackBehaviour;
    type.Base<IngredientUseBehaviourDisposable>().Field("isUnpackedIngredientGrabbable",
                                                        &Self::isUnpackedIngredientGrabbable);
    type.Field("unpackSound", &Self::unpackSound).Field("unpackedGrabSound", &Self::unpackedGrabSound);
    type.Field("unpackedImpactSound", &Self::unpackedImpactSound)
        .Field("muteUnpackedIngredientAudio", &Self::muteUnpackedIngredientAudio);
}

void IngredientUnpackBehaviour::OnStartUsing(const Ref<MixingObjectGrabber>& grabber) {
    if (!ingredientObject->IngredientConfig().Is<PackedMixingIngredient>()) return;
    ingredientObject->Animation()->SetIsUnpackedAnimatorParameter(true);
    // Unpack has to come before SelfDispose, which does nothing until isUnpacked is set.
    Unpack(grabber);
    SelfDispose(grabber);
}

void IngredientUnpackBehaviour::OnStopUsing() {
    if (isUnpacked) ingredientObject->Animation()->SetIsCrumbledAnimatorParameter(true);
}

// Does not test isUnpacked itself, so a second direct call would create a second content.
// ForceUnpack and UnpackInstantly test it beforehand. An ingredient without a packed config leaves
// the flag unset.
void IngredientUnpackBehaviour::Unpack(const Ref<MixingObjectGrabber>& objectGrabber) {
    const auto packed = ingredientObject->IngredientConfig().As<PackedMixingIngredient>();
    if (!packed) return;
    isUnpacked = true;

    const Ref<MixingIngredientObject> content = packed->UnpackedIngredient()->GetIngredientInstance();
    content->Owner()->SetPose(Owner()->Position(), Owner()->Rotation());
    // Needs both the setting and a grabber, so content unpacked by an impact or instantly is not
    // made grabbable here.
    if (isUnpackedIngredientGrabbable && objectGrabber) content->EnableGrabbable(objectGrabber);
    content->PhysicsBody()->EnablePhysics();
    // The content appears at the wrapper's own pose, so the two bodies would overlap and push each
    // other apart if they could collide.
    content->PhysicsBody()->IgnoreCollision(ingredientObject->PhysicsBody(), true);
    content->DropPhysicsPush(UnpackedIngredientDropForce);
    content->SetAnimationVectors(ingredientObject->InAnimationVector(), ingredientObject->OutAnimationVector());
    if (muteUnpackedIngredientAudio) content->SetAudioMutedAfterDelay(true, MuteUnpackedIngredientAudioDelay);
    ingredientObject->TryRegisterIngredientToShelf(content);
    unpackSound.Play(Owner());
}

// Calls the hook directly and not StartUsing, so IsUsing stays as it was and StartedUsingEvent is
// not raised.
void IngredientUnpackBehaviour::ForceUnpack(const Ref<MixingObjectGrabber>& mixingObjectGrabber) {
    if (CanUse()) OnStartUsing(mixingObjectGrabber);
}

void IngredientUnpackBehaviour::UnpackInstantly() {
    if (!isUnpacked) Unpack(nullptr);
}

void IngredientUnpackBehaviour::SelfDispose(const Ref<MixingObjectGrabber>& objectGrabber) {
    if (isUnpacked) IngredientUseBehaviourDisposable::SelfDispose(objectGrabber);
}

bool IngredientUnpackBehaviour::PlayGrabSound() {
    if (isUnpacked) unpackedGrabSound.Play(Owner());
    // Before unpacking this returns false, which leaves the sound to the ingredient itself.
    return isUnpacked;
}

bool IngredientUnpackBehaviour::PlayImpactSound() {
    if (isUnpacked) unpackedImpactSound.Play(Owner());
    return isUnpacked;
}

void IngredientUnpackBehaviour::OnCollisionEnter(const Collision& collision) {
    // Feeds the strength of the hit to the sound listeners as a modifier; a wrapper that is still
    // full sends nothing.
    if (isUnpacked) OnSetModifier.Dispatch(AudioPlayableModifier::ImpactForce(), Length(collision.impulse));
}

}
