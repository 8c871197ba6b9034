/*
 * Steers one ingredient from its launch until it hits something, with the game's own fall in place
 * of the engine's gravity. The launcher adds the component, then calls Initialize and Launch;
 * after that the physics steps add the acceleration, and a swipe sets a new velocity. A swipe that
 * points far enough down starts a dunk effect that turns with the flight. HandleImpact sorts the
 * hits: the tin or its contents lead to a splash or an unpacking, while the table can only make
 * the piece burst.
 */
#include "game/minigames/mixing/dunk/IngredientFallingBehaviour.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "game/minigames/core/physics/PhysicsBody.h"
#include "game/minigames/mixing/dunk/IngredientBursts.h"
#include "game/minigames/mixing/dunk/MixingDunkMiniGame.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/liquids/LiquidSurface.h"
#include "game/minigames/mixing/tins/MixingTin.h"
#include "game/minigames/mixing/use/IngredientUnpackBehaviour.h"

namespace Corvane::Project {
namespace {

using Self = IngredientFallingBehaviour;

constexpr float SpawnScale = 0.01f;
constexpr float SpawnScaleTime = 1;
constexpr float TinSplashSpeed = 10;
constexpr int TableLayer = 9;

}

void IngredientFallingBehaviour::Reflect(TypeBuilder<IngredientFallingBehaviour>& type) {
    type.Base<Component>();
}

void IngredientFallingBehaviour::OnCreate() {
    spawnTime = Time::Now();
    // The piece grows from a hundredth of its size to full size in a second, and the elastic ease
    // swings past 1 on the way.
    Owner()->SetLocalScale(Vector3(SpawnScale));
    scaleTween = Tweens::Scale(Owner(), 1, SpawnScaleTime).SetEase(Ease::OutElastic);
    mixingIngredientObject = GetComponent<MixingIngredientObject>();
    mixingIngredientObject->PhysicsBody()->EnablePhysics();
    rigidbody = mixingIngredientObject->PhysicsBody()->Rigidbody();
    // Read before the lines below overwrite them, so that OnDestroy can put them back.
    originalAngularDrag = rigidbody->angularDrag;
    originalDrag = rigidbody->drag;
    // Engine gravity would come on top of the acceleration from OnFixedUpdate, and the piece would
    // drop faster than the launcher's trajectory says.
    rigidbody->useGravity = false;
    // The flight is the launcher's parabola, which air resistance would bend down into the tin.
    rigidbody->drag = 0;
    rigidbody->angularDrag = 0;
    rigidbody->collisionDetectionMode = CollisionDetectionMode::ContinuousSpeculative;
    // Or-ed in, so constraints that the body already has are kept. Holding z keeps the flight in
    // one plane.
    rigidbody->constraints = rigidbody->constraints | RigidbodyConstraints::FreezePositionZ;
    rigidbody->AddTorque(Random::Shared().OnUnitSphere() * TORQUE_MAX, ForceMode::VelocityChange);

    if (const auto& use = mixingIngredientObject->UseBehaviour())
        startedUsing = use->StartedUsingEvent += {this, &Self::StopDunkEffect};
    splashBehaviour = GetComponent<IngredientSplashBehaviour>();
    if (splashBehaviour) splashed = splashBehaviour->SplashedEvent += {this, &Self::StopDunkEffect};
    explodeBehaviour = GetComponent<IngredientExplodeBehaviour>();
}

// The rigidbody can be gone already when the whole object is being destroyed, hence the check.
// Otherwise the body goes on with normal gravity and the drag it had before the flight.
void IngredientFallingBehaviour::OnDestroy() {
    if (rigidbody) {
        rigidbody->useGravity = true;
        rigidbody->angularDrag = originalAngularDrag;
        rigidbody->drag = originalDrag;
    }
    scaleTween.Kill();
    startedUsing.Reset();
    splashed.Reset();
}

// The settings are copied once, so a later change in the config does not reach pieces that are
// already flying. Needs a game, as its config is read at once.
void IngredientFallingBehaviour::Initialize(Ref<MixingDunkMiniGame> game) {
    miniGame = std::move(game);
    const Ref<IMixingDunkConfig>& config = miniGame->Config();
    fallAcceleration = config->FallAcceleration();
    swipedIngredientTrailPrefab = config->SwipedIngredientTrail().Get();
    dunkEffectPrefab = config->DunkedIngredientParticles().Get<ParticleSystem>();
}

float IngredientFallingBehaviour::TimeSinceSpawned() const {
    return Time::Now() - spawnTime;
}

// A velocity change leaves mass out of account, so light and heavy pieces start equally fast.
void IngredientFallingBehaviour::Launch(Vector3 velocity) {
    rigidbody->AddForce(velocity, ForceMode::VelocityChange);
}

void IngredientFallingBehaviour::OnFixedUpdate() {
    if (rigidbody) rigidbody->AddForce(Axis::Down * fallAcceleration, ForceMode::Acceleration);
}

void IngredientFallingBehaviour::OnLateUpdate() {
    if (isDunking) UpdateDunkState();
    UpdateDunkEffect();
}

// Each swipe sets the velocity, but only the first goes on to the state, the trail and the sounds,
// so batting a piece again does not replay them. The velocity and isSwiped must be set before
// UpdateDunkState, which reads both.
void IngredientFallingBehaviour::OnSwiped(const Ref<IngredientSwiper>&, Vector3 velocity) {
    rigidbody->SetVelocity(velocity);
    lastSwipeTime = Time::Now();
    if (std::exchange(isSwiped, true)) return;
    UpdateDunkState();
    if (isDunking) return miniGame->GoodDunkSound().Play(Owner());
    if (swipedIngredientTrailPrefab) swipedIngredientTrail = Instantiate(swipedIngredientTrailPrefab, Owner());
    miniGame->LameDunkSound().Play(Owner());
}

void IngredientFallingBehaviour::UpdateDunkState() {
    if (!isSwiped) {
        if (std::exchange(isDunking, false)) StopDunkEffect();
        return;
    }
    // Only the direction counts, not the speed: (3, -4, 0) and (6, -8, 0) both give y = -0.8. The
    // exchange compares the new state with the old, so the effect is started or stopped only on a
    // change.
    const bool dunking = Normalized(rigidbody->Velocity()).y <= DUNK_EFFECT_DOWNWARD_THRESHOLD;
    if (std::exchange(isDunking, dunking) == dunking) return;
    if (dunking)
        StartDunkEffect();
    else
        StopDunkEffect();
}

void IngredientFallingBehaviour::StartDunkEffect() {
    StopSwipeTrail();
    rigidbody->maxAngularVelocity = DUNKING_TORQUE * DegToRad;
    // An even chance of spinning either way about the z axis.
    const float spin = Random::Shared().Range(0, 100) < 50 ? -DUNKING_TORQUE : DUNKING_TORQUE;
    rigidbody->AddTorque(Vector3(0, 0, spin), ForceMode::VelocityChange);
    dunkEffectDirection = Normalized(rigidbody->Velocity());
    if (!dunkEffectPrefab) return;
    dunkEffect = Instantiate(dunkEffectPrefab, rigidbody->WorldCenterOfMass(), Quaternion(), Owner());
    hasDunkEffect = true;
    OrientDunkEffect();
}

void IngredientFallingBehaviour::UpdateDunkEffect() {
    if (!hasDunkEffect) return;
    // The effect can be destroyed on its own while the flag is still set; this brings the two back
    // in line.
    if (!dunkEffect) {
        hasDunkEffect = false;
        return;
    }
    const Vector3 velocity = rigidbody->Velocity();
    const float speed = Length(velocity);
    // A piece at rest has no direction to follow, and the next line would divide by zero.
    if (speed == 0) return StopDunkEffect();
    dunkEffectDirection = Slerp(dunkEffectDirection, velocity / speed, Time::Delta() * DUNK_EFFECT_DIRECTION_SMOOTHING);
    OrientDunkEffect();
}

// The cross product gives an up vector at right angles to the flight, which LookRotation needs to
// settle the roll. A zero direction is passed over, as it defines no rotation.
void IngredientFallingBehaviour::OrientDunkEffect() {
    if (dunkEffect && LengthSquared(dunkEffectDirection) > 0)
        dunkEffect->Owner()->SetRotation(LookRotation(dunkEffectDirection, Cross(dunkEffectDirection, Axis::Forward)));
}

// May be called from several places and more than once: the first call clears the flag, and later
// ones return. The effect stops emitting and is detached, so that particles already in the air can
// fade before it destroys itself.
void IngredientFallingBehaviour::StopDunkEffect() {
    if (!std::exchange(hasDunkEffect, false) || !dunkEffect) return;
    dunkEffect->destroyWhenDone = true;
    dunkEffect->Stop();
    dunkEffect->Owner()->SetParent(nullptr);
    OrientDunkEffect();
    dunkEffect = nullptr;
}

void IngredientFallingBehaviour::StopSwipeTrail() {
    if (!swipedIngredientTrail) return;
    if (const auto trail = swipedIngredientTrail->GetComponent<TrailRenderer>()) {
        trail->emitting = false;
        trail->autoDestroy = true;
    } else {
        Destroy(swipedIngredientTrail);
    }
    swipedIngredientTrail->SetParent(Owner()->Parent());
    swipedIngredientTrail = nullptr;
}

// Striking an ingredient that lies in the tin counts like striking the tin, so a piece that lands
// on a pile is handled the same way. Without a game or a current tin, nothing happens.
void IngredientFallingBehaviour::HandleImpact(const Collision& collision) {
    if (!miniGame || !collision.object) return;
    const Ref<MixingTin>& tin = miniGame->CurrentTin();
    if (!tin) return;
    const Ref<DynamicLiquidVolume>& volume = tin->DynamicLiquidVolume();
    const bool hitTin = collision.object->GetComponentInParent<MixingTin>() == tin;
    const bool hitContent =
        volume->HasIngredientObject(collision.object->GetComponentInParent<MixingIngredientObject>());
    if (!hitTin && !hitContent) {
        if (collision.object->Layer() == TableLayer && explodeBehaviour && explodeBehaviour->ExplodeOnImpactWithTable())
            explodeBehaviour->Explode();
        return;
    }

    // The mean of the contact points: (1, 0, 0) and (3, 0, 0) give (2, 0, 0). With no contacts the
    // division is skipped and the point stays at the origin.
    Vector3 point{0};
    for (const ContactPoint& contact : collision.contacts) point += contact.point;
    if (!collision.contacts.empty()) point /= float(collision.contacts.size());
    // It struck the outside of the tin, below the rim.
    if (tin->IsObjectNextToTheTin(rigidbody->WorldCenterOfMass())) return;

    if (mixingIngredientObject->IngredientConfig()->IsLiquid()) {
        if (splashBehaviour) splashBehaviour->Splash();
        ImpactTin(point, true);
    } else {
        const auto unpack = GetComponent<IngredientUnpackBehaviour>();
        if (unpack && unpack->CanUnpackInstantly()) unpack->Unpack(nullptr);
        ImpactTin(point, false);
        if (volume->Surface()) volume->Surface()->AddSplash(point, TinSplashSpeed);
    }
    // Comes last because the explosion may destroy the ingredient, which the splash and the
    // unpacking above still need.
    if (explodeBehaviour) explodeBehaviour->Explode();
}

// A piece jolts the tin once, however many contacts follow. The flag is set even when the tin has
// no animation.
void IngredientFallingBehaviour::ImpactTin(Vector3 point, bool isBig) {
    const Ref<MixingTin>& tin = miniGame->CurrentTin();
    if (std::exchange(didImpactWithTin, true) || !tin->Animation()) return;
    tin->Animation()->Impact(tin->GetSideOfTin(point, true),
                             isBig ? MixingTinAnimation::ImpactSize::Big : MixingTinAnimation::ImpactSize::Small);
}

}
