/*
 * Detects tins and loose ingredients that touch the oven, and animates a tin from the belt to
 * nothing. The trigger remembers the tins it has met and passes each new one to its listeners; the
 * effects component does not listen itself, so the caller has to start FinishBakeEnumerator. That
 * stops the tin's physics first, then builds one sequence of three stages, hop, warmup and
 * disappearance, and waits for it. The stages are built together before the first one plays, so
 * anything that depends on where the tin is by then is read inside a callback.
 */
#include "game/minigames/mixing/conveyor/ConveyorBeltMixingOven.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/tins/MixingTin.h"

namespace Corvane::Project {
namespace {

using Self = ConveyorBeltMixingOvenEffects;

const ShaderProperty TinMaterialColorId("_BaseColor");

}

void ConveyorBeltMixingBakeTrigger::Reflect(TypeBuilder<ConveyorBeltMixingBakeTrigger>& type) {
    type.Base<Component>();
}

void ConveyorBeltMixingBakeTrigger::OnTriggerEnter(Ref<Collider> other) {
    // The tin is looked for first, so an ingredient parented under a tin counts as that tin and is
    // not destroyed.
    if (const Ref<MixingTin> tin = other->GetComponentInParent<MixingTin>()) {
        // A tin may enter with more than one collider, and it must start only one bake.
        if (std::ranges::find(liquidVolumesInVolume, tin) != liquidVolumesInVolume.end()) return;
        // Entries that have become null are dropped here, so the list does not grow with tins long
        // gone.
        std::erase(liquidVolumesInVolume, nullptr);
        liquidVolumesInVolume.push_back(tin);
        return OnBakeTriggered.Dispatch(tin);
    }
    if (const auto ingredient = other->GetComponentInParent<MixingIngredientObject>()) Destroy(ingredient->Owner());
}

void ConveyorBeltMixingOvenEffects::Reflect(TypeBuilder<ConveyorBeltMixingOvenEffects>& type) {
    type.Base<Component>().Field("inOvenTransform", &Self::inOvenTransform).Required();
    type.Field("toOvenDuration", &Self::toOvenDuration).Field("toOvenJumpPower", &Self::toOvenJumpPower);
    type.Field("moveToOvenEase", &Self::moveToOvenEase).Field("jumpScale", &Self::jumpScale);
    type.Field("jumpScaleEase", &Self::jumpScaleEase).Field("jumpScaleDuration", &Self::jumpScaleDuration);
    type.Field("hotTinColor", &Self::hotTinColor).Field("colorizationDuration", &Self::colorizationDuration);
    type.Field("warmupTotalDuration", &Self::warmupTotalDuration)
        .Field("warmupShakeStrength", &Self::warmupShakeStrength);
    type.Field("warmupShakeVibrato", &Self::warmupShakeVibrato).Field("ovenGlowEffect", &Self::ovenGlowEffect);
    type.Field("tinDisappearDuration", &Self::tinDisappearDuration)
        .Field("tinDisappearEffect", &Self::tinDisappearEffect);
    type.Field("tinDisappearEase", &Self::tinDisappearEase).Field("tinHopSound", &Self::tinHopSound);
    type.Field("bakeSound", &Self::bakeSound).Field("bakeDoneSound", &Self::bakeDoneSound);
}

Steps ConveyorBeltMixingOvenEffects::FinishBakeEnumerator(Ref<MixingTin> tin) {
    if (!tin) co_return;
    const Ref<DynamicLiquidVolume>& volume = tin->DynamicLiquidVolume();
    // The tweens below move the tin's object directly, so physics must let go of it before they
    // start.
    if (volume->Rigidbody()) volume->Rigidbody()->isKinematic = true;
    // The contents are frozen before the hop, while they still lie as the player left them.
    volume->FreezeObjectsInVolume();
    finishBakeSequence = GetFinishBakeSequence(tin);
    co_yield finishBakeSequence.AsSteps();
}

Sequence ConveyorBeltMixingOvenEffects::GetFinishBakeSequence(const Ref<MixingTin>& tin) {
    return Tweens::Sequence()
        .Append(GetMoveToOvenSequence(tin))
        .Append(GetWarmupSequence(tin))
        .Append(GetDisappearSequence(tin));
}

Sequence ConveyorBeltMixingOvenEffects::GetMoveToOvenSequence(const Ref<MixingTin>& tin) {
    const Ref<SceneObject> root = tin->Owner();
    // The scaling starts together with the jump, so this stage lasts as long as the longer of the
    // two: 0.3 seconds with the defaults, as the scaling takes 0.15. TotalDuration counts only the
    // jump and holds while the scaling is no longer than that.
    return Tweens::Sequence()
        .Append(
            Tweens::Jump(root, inOvenTransform->Position(), toOvenJumpPower, 1, toOvenDuration).SetEase(moveToOvenEase))
        .Join(Tweens::Scale(root, jumpScale, jumpScaleDuration).SetEase(jumpScaleEase))
        .InsertCallback(0, {this, [this, tin] { PlayTinHopSound(tin); }});
}

Sequence ConveyorBeltMixingOvenEffects::GetWarmupSequence(const Ref<MixingTin>& tin) {
    const Ref<SceneObject> root = tin->Owner();
    // With no randomness and no fade the tin trembles along one axis, at full strength until the
    // stage ends.
    const ShakeOptions shake{.vibrato = warmupShakeVibrato, .randomness = 0, .fadeOut = false};
    Sequence warmup = Tweens::Sequence().Append(
        Tweens::ShakePosition(root, Axis::Left * warmupShakeStrength, warmupTotalDuration, shake));
    if (const Ref<Renderer> renderer = tin->TinRenderer()) {
        // A colour already set on this renderer wins over the material's, so the tint starts from
        // what is on screen.
        const Color from = renderer->properties.Has(TinMaterialColorId)
                               ? renderer->properties.GetColor(TinMaterialColorId)
                               : renderer->SharedMaterial()->GetColor(TinMaterialColorId);
        // The colour is written to the renderer's own properties, not to the shared material,
        // which other tins may use. With the defaults it is fully hot after 0.5 seconds and stays
        // so for the other 1.5 of the shake.
        warmup.Join(Tweens::Value(renderer, from, hotTinColor, colorizationDuration, [renderer](Color color) {
            renderer->properties.SetColor(TinMaterialColorId, color);
        }));
    } else {
        Log::Warning("MixTin {} is missing a tin renderer reference. colorization skipped", root->Name());
    }
    return warmup.InsertCallback(0, {this, [this, tin] {
                                         PlayOvenGlowEffect();
                                         if (tin) bakeSound.Play(tin->Owner());
                                     }});
}

Sequence ConveyorBeltMixingOvenEffects::GetDisappearSequence(const Ref<MixingTin>& tin) {
    return Tweens::Sequence()
        .Append(Tweens::Scale(tin->Owner(), 0, tinDisappearDuration).SetEase(tinDisappearEase))
        .InsertCallback(0, {this, [this, tin] { PlayTinDisappearEffect(tin); }});
}

void ConveyorBeltMixingOvenEffects::PlayTinHopSound(const Ref<MixingTin>& tin) const {
    if (tin) tinHopSound.Play(tin->Owner());
}

void ConveyorBeltMixingOvenEffects::PlayOvenGlowEffect() const {
    if (ovenGlowEffect) ovenGlowEffect->Play();
}

void ConveyorBeltMixingOvenEffects::PlayTinDisappearEffect(const Ref<MixingTin>& tin) const {
    if (tinDisappearEffect) {
        // The one effect object is moved to the tin as the stage begins, because the tin has left
        // the belt since the sequence was built.
        if (tin) tinDisappearEffect->Owner()->SetPosition(tin->Owner()->Position());
        tinDisappearEffect->Play();
    }
    if (tin) bakeDoneSound.Play(tin->Owner());
}

}
