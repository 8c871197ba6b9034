#pragma once

#include "engine/animation/tween/Tween.h"
#include "engine/core/Subscription.h"
#include "engine/physics/Contacts.h"
#include "engine/scene/Component.h"

namespace Corvane::Engine {
class ParticleSystem;
}

namespace Corvane::Project {

class IngredientExplodeBehaviour;
class IngredientSplashBehaviour;
class IngredientSwiper;
class MixingDunkMiniGame;
class MixingIngredientObject;

/// An ingredient in flight: it floats down slowly, takes the finger's swipes, and splashes, unwraps or bursts where it
/// lands in the tin. Added to an ingredient when it is launched.
class IngredientFallingBehaviour : public Component, public IContactListener {
public:
    static constexpr float TORQUE_MAX = 2;
    /// Degrees a second.
    static constexpr float DUNKING_TORQUE = 1080;
    static constexpr float DUNK_EFFECT_DIRECTION_SMOOTHING = 0.25f;
    /// The most that the direction of a dunk may point up.
    static constexpr float DUNK_EFFECT_DOWNWARD_THRESHOLD = -0.3f;

    static void Reflect(TypeBuilder<IngredientFallingBehaviour>& type);

    void Initialize(Ref<MixingDunkMiniGame> miniGame);
    /// Added to its velocity.
    void Launch(Vector3 velocity);
    /// Takes the finger's velocity. The first swipe decides whether it dunks.
    void OnSwiped(const Ref<IngredientSwiper>& swiper, Vector3 velocity);
    void HandleImpact(const Collision& collision);
    void StopDunkEffect();

    float LastSwipeTime() const { return lastSwipeTime; }
    bool IsSwiped() const { return isSwiped; }
    bool IsDunking() const { return isDunking; }
    float TimeSinceSpawned() const;
    const Ref<MixingIngredientObject>& IngredientObject() const { return mixingIngredientObject; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override { HandleImpact(collision); }

    void UpdateDunkState();
    void StartDunkEffect();
    void UpdateDunkEffect();
    void OrientDunkEffect();
    void StopSwipeTrail();
    void ImpactTin(Vector3 point, bool isBig);

    float fallAcceleration = 1;
    Ref<MixingIngredientObject> mixingIngredientObject;
    float lastSwipeTime = -Infinity;
    Ref<SceneObject> swipedIngredientTrailPrefab, swipedIngredientTrail;
    Ref<ParticleSystem> dunkEffectPrefab, dunkEffect;
    bool isSwiped = false;
    Ref<Rigidbody> rigidbody;
    bool isDunking = false, hasDunkEffect = false;
    Ref<MixingDunkMiniGame> miniGame;
    Ref<IngredientExplodeBehaviour> explodeBehaviour;
    Ref<IngredientSplashBehaviour> splashBehaviour;
    Vector3 dunkEffectDirection;
    bool didImpactWithTin = false;
    float originalAngularDrag = 0, originalDrag = 0;
    float spawnTime = -Infinity;
    Tween scaleTween;
    Subscription startedUsing;
    Subscription splashed;
};

}
