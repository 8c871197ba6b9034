/*
 * Turns a held pointer into a moving trigger that bats falling ingredients, and clears away
 * ingredients that miss the tin. OnUpdate tracks the press: its first frame places the swiper,
 * each held frame moves the target object, and release starts a delayed hiding. Trigger contacts
 * go through TrySwipeIngredient to OnSwipeIngredient, which hands the ingredient a capped copy of
 * the body's velocity. OnLateUpdate draws the trail from the body's position, not the pointer's.
 * The cleanup volume works apart from the swiper and asks the current tin what to keep.
 */
#include "game/minigames/mixing/dunk/IngredientSwiper.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/minigames/mixing/dunk/IngredientFallingBehaviour.h"
#include "game/minigames/mixing/dunk/MixingDunkMiniGame.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/tins/MixingTin.h"
#include "presentation/visuals/TrailDisplay.h"

namespace Corvane::Project {
namespace {

using Self = IngredientSwiper;

}

void IngredientSwiper::Reflect(TypeBuilder<IngredientSwiper>& type) {
    type.Base<Component>()
        .Field("delayBeforeDisappearing", &Self::delayBeforeDisappearing)
        .Field("swipeEffectIntervalMin", &Self::swipeEffectIntervalMin);
    type.Field("swipeEffectMagnitudeMin", &Self::swipeEffectMagnitudeMin)
        .Field("logSwipeMagnitudes", &Self::logSwipeMagnitudes);
    type.Field("swipeIngredientSpeedMax", &Self::swipeIngredientSpeedMax)
        .Field("rigidbody", &Self::rigidbody)
        .Required();
    type.Field("target", &Self::target).Required().Field("collider", &Self::collider).Required();
    type.Field("trailDisplay", &Self::trailDisplay)
        .Required()
        .Field("lowerBoundaryTransform", &Self::lowerBoundaryTransform)
        .Required();
    type.Field("miniGame", &Self::miniGame).Required();
}

void IngredientSwiper::OnCreate() {
    // One fixed plane, facing back, gives all pointer hits the same depth.
    intersectionPlane = Plane::Through({}, Axis::Back);
}

Vector3 IngredientSwiper::GetPointerPosition() const {
    const Ray ray = Camera::Main()->ScreenPointToRay(Input::PointerPosition());
    Vector3 position;
    if (const auto distance = intersectionPlane.Raycast(ray))
        position = ray.PointAt(*distance);
    else
        Log::Error("Trying to raycast to the intersection plane, but it wasn't hit. This should never happen.");
    // With the boundary at -2, a hit at -3 is raised to -2 and a hit at 1 stays as it is.
    position.y = std::max(position.y, lowerBoundaryTransform->Position().y);
    return position;
}

Vector3 IngredientSwiper::TrailPosition() const {
    return rigidbody->Position();
}

void IngredientSwiper::OnUpdate() {
    // A press on the slide button must move the tin without batting ingredients. If play ends in
    // mid-drag, the drag ends as if the finger had been lifted.
    const bool pressed = Input::PointerHeld() && miniGame->IsPlaying() && !miniGame->IsPressingOnSlideButton();
    if (pressed) {
        if (!isDragging) {
            Appear();
            StartDragging();
        }
        MoveToPointer();
    } else if (isDragging) {
        StopDragging();
    }
}

void IngredientSwiper::OnLateUpdate() {
    const Vector3 position = TrailPosition();
    if (isDragging) trailDisplay->AddPosition(trailPositionPrevious, position);
    trailPositionPrevious = position;
}

void IngredientSwiper::StopDragging() {
    // The collider stays active during the delay, but the trail stops growing at once because
    // isDragging turns false.
    Routine::StopAndStart(disappearAfterDelayRoutine, DisappearAfterDelay(), this);
    isDragging = false;
}

Steps IngredientSwiper::DisappearAfterDelay() {
    co_yield WaitForSeconds(delayBeforeDisappearing);
    Disappear();
}

void IngredientSwiper::Disappear() {
    collider->Owner()->SetActive(false);
}

void IngredientSwiper::MoveToPointer() {
    // Moved with its object, the body shares each frame's motion among the physics steps, so its speed is the finger's.
    // Sent to the pointer by the body itself, it would make the whole move in one step and stand still in the next.
    target->Owner()->SetPosition(GetPointerPosition());
}

void IngredientSwiper::Appear() {
    // Released at 0 s and pressed again at 0.1 s, the swiper would otherwise vanish at 0.25 s, in
    // the middle of the new drag.
    Routine::StopAndClear(disappearAfterDelayRoutine);
    collider->Owner()->SetActive(true);
    const Vector3 position = GetPointerPosition();
    Owner()->SetPosition(position);
    rigidbody->SetPosition(position);
    target->SetPosition(position);
    // Without this the new trail's first segment would start where the last drag left the body.
    trailPositionPrevious = position;
    trailDisplay->Clear();
}

// Runs on enter, stay and exit, so a finger that rests on an ingredient and then speeds up still
// swipes it.
void IngredientSwiper::TrySwipeIngredient(const Ref<Collider>& other) {
    if (!other) return;
    const auto ingredient = other->GetComponentInParent<IngredientFallingBehaviour>();
    if (ingredient) OnSwipeIngredient(ingredient, rigidbody->Position(), Length(rigidbody->Velocity()));
}

void IngredientSwiper::OnSwipeIngredient(const Ref<IngredientFallingBehaviour>& ingredient, Vector3, float magnitude) {
    if (logSwipeMagnitudes)
        Log::Info("Swiped an object with a magnitude of {}. Minimum is {}", magnitude, swipeEffectMagnitudeMin);
    // The raw speed decides and the cap comes later. With the defaults, 1.5 is ignored, 3 is
    // passed on unchanged, and 8 becomes 5 in the same direction.
    if (magnitude < swipeEffectMagnitudeMin) return;
    // An ingredient not yet swiped has a last time of minus infinity, so it passes.
    if (Time::Now() - ingredient->LastSwipeTime() < swipeEffectIntervalMin) return;
    ingredient->OnSwiped(this, ClampLength(rigidbody->Velocity(), swipeIngredientSpeedMax));
}

void IngredientCleanupVolume::Reflect(TypeBuilder<IngredientCleanupVolume>& type) {
    type.Base<Component>().Field("miniGame", &IngredientCleanupVolume::miniGame);
}

void IngredientCleanupVolume::OnCreate() {
    if (!miniGame) miniGame = Scenes::FindComponent<MixingDunkMiniGame>();
}

// With no game or no current tin the answer is true, even for a fresh ingredient. Otherwise an
// ingredient is kept if it has no falling behaviour, is still within the grace period, or lies in
// the tin's volume.
bool IngredientCleanupVolume::ShouldDestroyIngredient(const Ref<MixingIngredientObject>& ingredient) const {
    if (!miniGame || !miniGame->CurrentTin()) return true;
    const auto falling = ingredient->GetComponent<IngredientFallingBehaviour>();
    if (!falling || falling->TimeSinceSpawned() < SPAWNED_INGREDIENT_GRACE_PERIOD) return false;
    return !miniGame->CurrentTin()->DynamicLiquidVolume()->HasIngredientObject(ingredient);
}

void IngredientCleanupVolume::OnTriggerEnter(Ref<Collider> other) {
    const auto ingredient = other->GetComponentInParent<MixingIngredientObject>();
    if (ingredient && ShouldDestroyIngredient(ingredient)) Destroy(ingredient->Owner());
}

}
