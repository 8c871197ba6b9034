/*
 * Keeps one mixer's fill and shows it through its material, lid, sounds and shaking. Each consumed
 * piece adds its length to currentFill, and reaching requiredFill starts an overspill that lasts
 * for a set time. A waiting piece and a running overspill each hold the lid open, so whichever
 * ends first leaves the closing to the other.
 */
#include "game/minigames/mixing/distribution/Mixer.h"

#include "engine/animation/animator/Animator.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/Reflection.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/minigames/mixing/distribution/DistributionEvents.h"
#include "game/minigames/mixing/distribution/IngredientPart.h"

namespace Corvane::Project {
namespace {

constexpr float SwallowSeconds = 0.2f;

}

void Mixer::Reflect(TypeBuilder<Mixer>& type) {
    type.Base<Component>().Field("fillMeshRenderer", &Mixer::fillMeshRenderer).Required();
    type.Field("overspillParticleSystem", &Mixer::overspillParticleSystem).Field("badColor", &Mixer::badColor);
    type.Field("animator", &Mixer::animator).Field("openLidAnimationParameter", &Mixer::openLidAnimationParameter);
    type.Field("overspillShakeForce", &Mixer::overspillShakeForce)
        .Field("overspillShakeVibrato", &Mixer::overspillShakeVibrato);
    type.Field("lidSound", &Mixer::lidSound).Field("consumeSound", &Mixer::consumeSound);
    type.Field("badPartSound", &Mixer::badPartSound).Field("overspillSound", &Mixer::overspillSound);
}

void Mixer::OnStart() {
    // Until this runs fillMaterial is null, which is why its users test it; the update catches up
    // with any fill set earlier.
    fillMaterial = fillMeshRenderer->OwnMaterial();
    UpdateFillMaterial();
}

void Mixer::OnDestroy() {
    Routine::StopAndClear(overspillRoutine);
}

void Mixer::Initialize(int layer, float required, float grace) {
    layerIndex = layer;
    requiredFill = required;
    badPartsLengthGrace = grace;
}

void Mixer::EnterDropOffArea() {
    hasIngredientInDropOffArea = true;
    SetLid(true);
}

void Mixer::ExitDropOffArea() {
    hasIngredientInDropOffArea = false;
    if (!isOverspilling) SetLid(false);
}

void Mixer::TryAndCloseLid() {
    if (CanCloseLid()) CloseLid();
}

void Mixer::CloseLid() {
    SetLid(false);
}

void Mixer::SetLid(bool open) {
    // The sound plays only when the state really changes, while the animator is told every time.
    if (std::exchange(isLidOpen, open) != open) lidSound.Play(Owner());
    if (animator) animator->SetBool(openLidAnimationParameter, open);
}

void Mixer::ConsumeIngredientPart(Ref<IngredientPart> part) {
    const Ref<SceneObject> piece = part->Owner();
    // Only the shrinking, the lid and the destruction wait for the animation; the fill below is
    // counted immediately. The piece is tested again at the end because it may have been destroyed
    // meanwhile.
    Tweens::Sequence()
        .Append(Tweens::Scale(piece, 0, SwallowSeconds).SetEase(Ease::InBack))
        .AppendCallback({this, [this, piece] {
                             TryAndCloseLid();
                             if (piece) Destroy(piece);
                         }});
    consumeSound.Play(Owner());
    if (!isOverspilling) Tweens::PunchScale(Owner(), {0.05f, -0.07f, 0.05f}, 0.3f, {.vibrato = 6});

    Fill(part->Length());
    // The grace is a threshold and not a deduction: with 0.05, a piece with 0.04 spoiled adds
    // nothing here, and one with 0.06 adds all 0.06. Its full length has gone into the fill either
    // way.
    if (part->BadPartsLength() > badPartsLengthGrace) {
        badPartsFill += part->BadPartsLength();
        if (!hasBadParts) ShowBadParts();
        badPartSound.Play(Owner());
        IngredientDistributionEvents::AddBadPartToMixer().Dispatch();
    }
    // Exactly full already spills. With 0.9 required, two pieces of 0.5 give 0.56 and then 1.11,
    // so the second spills, as does each one after it. Testing for 0 first avoids the division.
    if (requiredFill <= 0 || currentFill / requiredFill >= 1) DisplayOverspill();
    hasIngredientInDropOffArea = false;
}

void Mixer::ShowBadParts() {
    if (overspillParticleSystem) overspillParticleSystem->properties.SetColor("_BaseColor", badColor);
    if (fillMaterial) fillMaterial->SetColor("_Color", badColor);
    hasBadParts = true;
}

void Mixer::DisplayOverspill() {
    if (overspillParticleSystem) overspillParticleSystem->Play();
    if (!isOverspilling) overspillSound.Play(Owner());
    isOverspilling = true;
    // Stops the punch or an earlier shake on this object, so that they don't add up with the new
    // one.
    Tweens::Kill(Owner());
    Tweens::ShakeRotation(Owner(), overspillShakeForce, OVERSPILL_DURATION,
                          {.vibrato = overspillShakeVibrato, .randomness = 90, .fadeOut = true});
    // Restarting the routine counts the duration from the latest piece, so an older wait can't end
    // the spill early.
    Routine::StopAndStart(overspillRoutine, OverspillEnumerator(), this);
}

Steps Mixer::OverspillEnumerator() {
    co_yield WaitForSeconds(OVERSPILL_DURATION);
    if (overspillParticleSystem) overspillParticleSystem->Stop();
    isOverspilling = false;
    if (!hasIngredientInDropOffArea) CloseLid();
}

void Mixer::Fill(float amount) {
    currentFill += amount;
    UpdateFillMaterial();
}

void Mixer::UpdateFillMaterial() {
    // The shader gets 0..1 even when currentFill has gone past the requirement.
    if (fillMaterial) fillMaterial->SetFloat("_FillState", Clamp01(requiredFill > 0 ? currentFill / requiredFill : 0));
}

}
