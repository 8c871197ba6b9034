/*
 * Empties a container by handing out its liquid in equal drops while it is in use. OnStart takes
 * the emission rate from the stream's particle system and fills the volume from the ingredient. A
 * use runs two routines side by side: one emits the drops and drains the volume, the other handles
 * the animation, the effects and the collision checks, and lasts until the airborne particles are
 * gone. Once the volume is used up, a third routine waits briefly and then throws the container
 * away if it is still held.
 */
#include "game/minigames/mixing/use/IngredientPourBehaviour.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/minigames/mixing/grabbing/MixingGrabbableObject.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/liquids/SimpleLiquidVolume.h"
#include "game/minigames/mixing/pouring/MixingEvents.h"
#include "game/minigames/mixing/pouring/ParticleAddToLiquidVolumeOnCollision.h"
#include "game/minigames/mixing/pouring/SimpleLiquidPourHandler.h"

namespace Corvane::Project {
namespace {

constexpr float DisposeDelayTime = 0.5f;

}

void IngredientPourBehaviour::Reflect(TypeBuilder<IngredientPourBehaviour>& type) {
    using Self = IngredientPourBehaviour;
    type.Base<IngredientUseBehaviourDisposable>().Field("visualRenderer", &Self::visualRenderer);
    type.Field("liquidVolume", &Self::liquidVolume).Required();
    type.Field("timeToEmpty", &Self::timeToEmpty).Field("pourStartTimer", &Self::pourStartTimer);
    type.Field("impactParticleSystem", &Self::impactParticleSystem)
        .Field("pouringEffectsParticleSystem", &Self::pouringEffectsParticleSystem);
    type.Field("pouringParticleSystem", &Self::pouringParticleSystem).Required();
    type.Field("useSimpleLiquidToVolume", &Self::useSimpleLiquidToVolume)
        .Field("pouringParticleCollisions", &Self::pouringParticleCollisions);
    type.Field("simpleLiquidPourHandler", &Self::simpleLiquidPourHandler)
        .Field("pourSound", &Self::pourSound)
        .Field("dripSound", &Self::dripSound);
}

void IngredientPourBehaviour::OnValidate(Validation& validation) {
    // The rate later becomes a divisor in the time per particle, so zero will not do. Which
    // delivery component is needed depends on useSimpleLiquidToVolume.
    validation.Expect(!pouringParticleSystem || pouringParticleSystem->rate > 0, "the stream needs a rate");
    if (useSimpleLiquidToVolume)
        return validation.Expect(bool(simpleLiquidPourHandler), "it needs a simpleLiquidPourHandler");
    validation.Expect(pouringParticleCollisions && pouringParticleCollisions->TimeToEmpty() == timeToEmpty,
                      "it needs pouringParticleCollisions with the same timeToEmpty");
}

void IngredientPourBehaviour::OnStart() {
    // With its own rate at 0 the system emits nothing by itself. Particles then come from
    // EmitDrop, which ties each one to a drained amount.
    rateOverTime = std::exchange(pouringParticleSystem->rate, 0);
    const auto pourable = ingredientObject->IngredientConfig().As<PourableMixingIngredient>();
    if (!pourable) return;
    liquidType = pourable->LiquidType();
    liquidVolume->InitializeWithLiquid(pourable->LiquidAmount(), liquidType, 1);
    // Subscribed after the fill, so the handler serves later changes of the volume.
    liquidVolume->LiquidChangedEvent.Subscribe({this, &IngredientPourBehaviour::UpdateDisplayedVolume});
}

void IngredientPourBehaviour::UpdateDisplayedVolume() {
    // A volume that is a quarter full gives (1 - 0.25) * 100 = 75. The clamp keeps the weight
    // within 0 to 100.
    if (visualRenderer)
        visualRenderer->SetBlendShapeWeight(0, Clamp01(1 - liquidVolume->CurrentVolumeFraction()) * 100);
}

bool IngredientPourBehaviour::CanUse() const {
    return liquidVolume->CurrentVolume() >= 0;
}

bool IngredientPourBehaviour::IsFinished() const {
    return Approximately(liquidVolume->CurrentVolume(), 0);
}

// The emit routine has to start first, because PourEnumerator polls emitRoutine and would
// otherwise take the pour for finished. An empty container makes no pouring sound and goes
// straight on to its disposal.
void IngredientPourBehaviour::OnStartUsing(const Ref<MixingObjectGrabber>&) {
    Routine::StopAndStart(emitRoutine, EmitAndDrainParticlesEnumerator(), this);
    Routine::StopAndStart(pourRoutine, PourEnumerator(), this);
    if (!liquidVolume->IsEmpty()) pourSound.Play(Owner());
}

// Leaves pourRoutine running on purpose: it still has to wait for the airborne particles and then
// end the collision checks. Clearing the last routine cancels a throw that is still waiting out
// its delay.
void IngredientPourBehaviour::OnStopUsing() {
    ingredientObject->Animation()->SetIsPouringAnimatorParameter(false);
    StopParticleEmission();
    pourSound.Stop();
    Routine::StopAndClear(setEmptyAndDisposeRoutine);
}

Steps IngredientPourBehaviour::EmitAndDrainParticlesEnumerator() {
    // With a rate of 20, a container volume of 300 and a timeToEmpty of 3, a drop is due every
    // 0.05 s and carries 0.05 * (300 / 3) = 5, so a full container takes 60 drops.
    const float timePerParticle = 1 / rateOverTime;
    const float amountPerParticle = timePerParticle * (liquidVolume->ContainerVolume() / timeToEmpty);
    // The head start is capped at one interval, so a large pourStartTimer releases one drop at
    // once and not a burst.
    float timer = std::min(pourStartTimer, timePerParticle);
    while (liquidVolume->CurrentVolume() > 0) {
        // A slow frame may owe several drops. With an interval of 0.05, a timer of 0.12 emits two
        // and carries 0.02 over, which keeps the flow independent of the frame rate.
        for (; timer >= timePerParticle; timer -= timePerParticle) EmitDrop(amountPerParticle);
        timer += Time::Delta();
        co_yield NextFrame;
    }
    Routine::StopAndStart(setEmptyAndDisposeRoutine, SetIsEmptyAndDisposeEnumerator(), this);
    // Comes last because it stops emitRoutine, the routine this code is running in.
    StopParticleEmission();
}

// The liquid leaves the container on emission, wherever the particle ends up. In simple mode the
// same amount is queued for delivery here; otherwise delivery is left to the collision component.
void IngredientPourBehaviour::EmitDrop(float amount) {
    pouringParticleSystem->Emit(1);
    if (useSimpleLiquidToVolume)
        simpleLiquidPourHandler->QueueLiquidDrop(pouringParticleSystem->Owner()->Position(), amount, liquidType);
    liquidVolume->RemoveVolume(liquidType, amount);
    dripSound.Play(Owner());
    MixingEvents::DispatchOnLiquidPouredEvent(liquidType, amount);
}

Steps IngredientPourBehaviour::PourEnumerator() {
    ingredientObject->Animation()->SetIsPouringAnimatorParameter(true);
    if (pouringEffectsParticleSystem && emitRoutine.Running() && !pouringEffectsParticleSystem->IsEmitting())
        pouringEffectsParticleSystem->Play();
    if (!useSimpleLiquidToVolume) pouringParticleCollisions->StartCheckingForCollisions(liquidType);

    // What is already in the air still arrives.
    while (emitRoutine.Running() || pouringParticleSystem->ParticleCount() > 0) co_yield NextFrame;

    // Checks must last until the loop above ends, or drops still falling after the container is
    // tilted back would be lost.
    if (!useSimpleLiquidToVolume) pouringParticleCollisions->StopCheckingForCollisions();
    if (liquidVolume->IsEmpty()) pourSound.Stop();
}

void IngredientPourBehaviour::StopParticleEmission() {
    if (impactParticleSystem) impactParticleSystem->Stop();
    if (pouringEffectsParticleSystem) pouringEffectsParticleSystem->Stop();
    Routine::StopAndClear(emitRoutine);
}

Steps IngredientPourBehaviour::SetIsEmptyAndDisposeEnumerator() {
    ingredientObject->Animation()->SetIsEmptyAnimatorParameter(true);
    co_yield WaitForSeconds(DisposeDelayTime);
    // The hand may have let go during the delay, and then there is no grabber to take the
    // container from.
    if (!ingredientObject->IsBeingHeld()) co_return;
    const Ref<MixingObjectGrabber> grabber = ingredientObject->MixingGrabbableObject()->CurrentGrabber();
    SelfDispose(grabber);
}

void IngredientPourBehaviour::SelfDispose(const Ref<MixingObjectGrabber>& objectGrabber) {
    // Guards against throwing away a container that still holds liquid, whoever makes the call.
    if (liquidVolume->IsEmpty()) IngredientUseBehaviourDisposable::SelfDispose(objectGrabber);
}

}
