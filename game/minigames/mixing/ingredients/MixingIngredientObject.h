#pragma once

#include "engine/physics/Contacts.h"
#include "engine/scene/Component.h"
#include "framework/core/routines/Routine.h"
#include "game/minigames/mixing/ingredients/MixingIngredient.h"
#include "game/minigames/mixing/ingredients/MixingIngredientAnimation.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

class DynamicLiquidVolume;
class IngredientUseBehaviour;
class MixingGrabbableObject;
class MixingObjectGrabber;
class PhysicsBody;
class ShelfBase;
class ShelfSlot;

/// The root of an ingredient in the scene: on a shelf, in the hand, in the air or in a tin.
class MixingIngredientObject : public Component, public IContactListener, public IAudioModifierListener {
public:
    static void Reflect(TypeBuilder<MixingIngredientObject>& type);

    void Initialize(Ref<MixingIngredientBase> config) { ingredientConfig = std::move(config); }
    const Ref<MixingIngredientBase>& IngredientConfig() const { return ingredientConfig; }
    bool HasUseBehaviour() const { return bool(useBehaviour); }
    /// A fresh one has taken its place on the shelf.
    bool HasBeenReplaced() const { return hasReplenished; }
    const Ref<IngredientUseBehaviour>& UseBehaviour() const { return useBehaviour; }
    const Ref<Project::PhysicsBody>& PhysicsBody() const { return physicsBody; }
    const Ref<MixingIngredientAnimation>& Animation() const { return animation; }

    /// The volume that it lies in, which sets and clears this.
    const Ref<DynamicLiquidVolume>& IntersectingVolume() const { return intersectingVolume; }
    void SetInVolume(Ref<DynamicLiquidVolume> liquidVolume) { intersectingVolume = std::move(liquidVolume); }

    // In the hand

    void EnableGrabbable(const Ref<MixingObjectGrabber>& objectGrabber);
    void DisableGrabbable();
    /// Empty while it can't be grabbed.
    const Ref<Project::MixingGrabbableObject>& MixingGrabbableObject() const { return mixingGrabbableObject; }
    const Ref<SceneObject>& GrabPoint() const { return grabPoint; }
    bool IsBeingHeld() const;
    /// A small random push and spin, so that no two drops land alike.
    void DropPhysicsPush(float forceModifier);

    // On the shelf

    /// Where it slides in from and out to, measured from its place.
    void SetAnimationVectors(Vector3 in, Vector3 out);
    Vector3 InAnimationVector() const { return inAnimationVector; }
    Vector3 OutAnimationVector() const { return outAnimationVector; }
    void SetReplenishReferences(Ref<ShelfBase> shelf, Ref<ShelfSlot> shelfSlot);
    /// Makes it leave without being replaced.
    void DetachFromShelf();
    /// Watches for it to be carried off, if its slot is one that refills.
    void TryStartReplenishCheckRoutine();
    /// Asks for a replacement if it is far enough from its slot.
    bool TryReplenishAtSlotReference();
    void TryRegisterIngredientToShelf(const Ref<MixingIngredientObject>& newIngredient);

    // Sound

    void PlayGrabSounds();
    void PlayReleaseSound();
    void PlayImpactSound(float impactForce, float impactVelocity);
    void SetAudioMuted(bool muted) { audioMuted = muted; }
    void SetAudioMutedAfterDelay(bool muted, float delay);

    SafeEvent<> OnDestroyedEvent;

private:
    void OnCreate() override { impactSound.AddAudioModifierListener(this); }
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;
    bool HasRefillingSlot() const;
    Steps ReplenishCheckRoutine();
    Steps SetAudioMutedAfterDelayEnumerator(bool muted, float delay);

    Ref<IngredientUseBehaviour> useBehaviour;
    Ref<Project::PhysicsBody> physicsBody;
    Ref<MixingIngredientAnimation> animation;
    Ref<SceneObject> grabPoint;
    AudioPlayableOneShot grabSound, grabSwishSound, releaseSound, impactSound;

    Ref<MixingIngredientBase> ingredientConfig;
    Vector3 inAnimationVector, outAnimationVector;
    Ref<DynamicLiquidVolume> intersectingVolume;
    Ref<Project::MixingGrabbableObject> mixingGrabbableObject;
    Ref<ShelfSlot> slotReference;
    Ref<ShelfBase> shelfReference;
    Routine replenishCheckRoutine, delayedAudioMuteEnumerator;
    bool hasReplenished = false, audioMuted = false;
};

}
