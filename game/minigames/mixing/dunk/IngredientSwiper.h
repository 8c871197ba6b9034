#pragma once

#include "engine/core/math/Shapes.h"
#include "engine/physics/Contacts.h"
#include "engine/scene/Component.h"
#include "framework/core/routines/Routine.h"

namespace Corvane::Project {

class IngredientFallingBehaviour;
class MixingDunkMiniGame;
class MixingIngredientObject;
class TrailDisplay;

/// The finger: a trigger that follows it while it is down, draws a trail, and bats the ingredients that it meets.
class IngredientSwiper : public Component, public IContactListener {
public:
    static void Reflect(TypeBuilder<IngredientSwiper>& type);

    void StartDragging() { isDragging = true; }
    void StopDragging();
    void MoveToPointer();
    void Appear();
    void Disappear();
    void TrySwipeIngredient(const Ref<Collider>& other);
    void OnSwipeIngredient(const Ref<IngredientFallingBehaviour>& ingredient, Vector3 origin, float magnitude);
    /// Where the finger meets the plane of play, never below the lower boundary.
    Vector3 GetPointerPosition() const;
    Vector3 TrailPosition() const;
    bool IsDragging() const { return isDragging; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnTriggerEnter(Ref<Collider> other) override { TrySwipeIngredient(other); }
    void OnTriggerStay(Ref<Collider> other) override { TrySwipeIngredient(other); }
    void OnTriggerExit(Ref<Collider> other) override { TrySwipeIngredient(other); }
    Steps DisappearAfterDelay();

    float delayBeforeDisappearing = 0.25f;
    /// Seconds before the same ingredient can be swiped again.
    float swipeEffectIntervalMin = 1;
    /// Units a second.
    float swipeEffectMagnitudeMin = 2;
    bool logSwipeMagnitudes = false;
    float swipeIngredientSpeedMax = 5;
    Ref<Rigidbody> rigidbody, target;
    Ref<Collider> collider;
    Ref<TrailDisplay> trailDisplay;
    Ref<SceneObject> lowerBoundaryTransform;
    Ref<MixingDunkMiniGame> miniGame;

    bool isDragging = false;
    Plane intersectionPlane;
    Routine disappearAfterDelayRoutine;
    Vector3 trailPositionPrevious;
};

/// Takes away what falls past the tin.
class IngredientCleanupVolume : public Component, public IContactListener {
public:
    /// Seconds after its launch during which an ingredient is kept.
    static constexpr float SPAWNED_INGREDIENT_GRACE_PERIOD = 0.1f;

    static void Reflect(TypeBuilder<IngredientCleanupVolume>& type);

    bool ShouldDestroyIngredient(const Ref<MixingIngredientObject>& ingredient) const;

private:
    void OnCreate() override;
    void OnTriggerEnter(Ref<Collider> other) override;

    /// The scene's, unless it is given.
    Ref<MixingDunkMiniGame> miniGame;
};

}
