/*
 * Keeps track of what lies in a container: the liquid, whose level sets the size of a trigger box,
 * and the solid ingredients, counted anew each frame from a physics overlap. Liquid enters through
 * AddVolume, which a cooldown can block. Each late update lets the base class go first, then
 * spills what stands above the rim if that is switched on, and recounts the solids, raising an
 * event for each kind that has grown in number. A list of active volumes lets FindAlong test a
 * line against them.
 */
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "game/minigames/core/physics/PhysicsBody.h"
#include "game/minigames/core/physics/PhysicsConfig.h"
#include "game/minigames/mixing/grabbing/MixingGrabbableObject.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/liquids/LiquidSurface.h"
#include "game/minigames/mixing/tins/LiquidVolumeFeedback.h"
#include "game/minigames/mixing/use/MixingDissolveOnImpact.h"

namespace Corvane::Project {
namespace {

/// So that an empty tin still catches the first drop.
constexpr float ThinnestTrigger = 0.05f;
// Colliders past this many are left out of a frame's count.
constexpr size_t MaxOverlaps = 64;

// A grace fraction below 1 lets a unit count before it is full. With 100 per unit and a fraction
// of 0.9, a volume of 85 counts as none, 95 as one and 185 as two.
int WholeUnits(float volume, const MixingIngredientBase& liquid, float graceFraction) {
    return FloorToInt(volume / (liquid.LiquidAmount() * graceFraction));
}

/// A loose yolk is about to dissolve, but a bottle that fell in is as solid as anything.
bool CountsAsSolid(const Ref<MixingIngredientBase>& ingredient) {
    return ingredient && (!ingredient->IsLiquid() || ingredient.Is<PourableMixingIngredient>());
}

}

void DynamicLiquidVolume::Reflect(TypeBuilder<DynamicLiquidVolume>& type) {
    using Self = DynamicLiquidVolume;
    type.Base<SimpleLiquidVolume>()
        .Field("feedbackController", &Self::feedbackController)
        .Field("surface", &Self::surface);
    type.Field("volumeCollider", &Self::volumeCollider).Required().Field("rigidbody", &Self::rigidbody);
    type.Field("correctColorParticleSystem", &Self::correctColorParticleSystem)
        .Field("impactForceScale", &Self::impactForceScale);
    type.Field("autoSpill", &Self::autoSpill).Field("spillSpeed", &Self::spillSpeed);
    type.Field("spillHeightCutoff", &Self::spillHeightCutoff).Field("spillCooldown", &Self::spillCooldown);
    type.Field("spillSizeCurveMin", &Self::spillSizeCurveMin).Field("spillSizeCurveMax", &Self::spillSizeCurveMax);
    type.Field("leftSpillParticles", &Self::leftSpillParticles)
        .Field("rightSpillParticles", &Self::rightSpillParticles);
}

void DynamicLiquidVolume::OnCreate() {
    SimpleLiquidVolume::OnCreate();
    // Saved before UpdateColliderSize changes the box. Later sizes are fractions of this one, and
    // the search for solids uses it in full.
    original = {volumeCollider->center, volumeCollider->size};
    UpdateColliderSize();
}

void DynamicLiquidVolume::OnDisable() {
    std::erase(*activeVolumes, this);
    SimpleLiquidVolume::OnDisable();
}

void DynamicLiquidVolume::OnLateUpdate() {
    SimpleLiquidVolume::OnLateUpdate();
    if (autoSpill && surface) {
        // Each edge is measured by itself, so a tilted surface can spill on one side only: heights
        // of 3 and 1 in a container 2 high give 1 on the left and nothing on the right.
        const float left = surface->GetLeftHeight() - ContainerHeight(),
                    right = surface->GetRightHeight() - ContainerHeight();
        if (left > 0) Spill(left, SpillSide::Left);
        if (right > 0) Spill(right, SpillSide::Right);
    }
    UpdateSolidIngredientsInVolume();
}

void DynamicLiquidVolume::AddVolume(Ref<LiquidType> type, float amount, float force, std::optional<Vector3> position,
                                    Ref<SimpleLiquidVolume> fromVolume) {
    // The whole call is refused during the cooldown, splash and volume alike. After
    // TriggerAddVolumeCooldown(2), liquid is taken again from two seconds on.
    if (Time::Now() - addVolumeCooldownTriggerTime < correctColorCoolDownTime) return;
    if (position && surface) surface->AddSplash(*position, force);
    SimpleLiquidVolume::AddVolume(type, amount, force, position, fromVolume);
    UpdateColliderSize();
    // Announced only when the source changes, so a steady pour from one bottle raises it once.
    // Calls without a source neither raise it nor change the remembered one.
    if (fromVolume && std::exchange(lastVolumeLiquidAddedFrom, fromVolume) != fromVolume)
        OnLiquidStartedBeingAddedEvent.Dispatch(type);
}

void DynamicLiquidVolume::TriggerAddVolumeCooldown(float coolDownTime) {
    addVolumeCooldownTriggerTime = Time::Now();
    correctColorCoolDownTime = coolDownTime;
}

int DynamicLiquidVolume::GetIngredientAmount(const Ref<MixingIngredientBase>& ingredient, float graceFraction) const {
    const Ref<MixingIngredientBase> content = ingredient->RecipeIngredient();
    if (!content->IsLiquid()) return solids.Current(ingredient);
    // Liquids are looked up by type, so different ingredients that hold the same liquid share one
    // pool of volume.
    return WholeUnits(Liquids().Current(content->LiquidType()), *content, graceFraction);
}

int DynamicLiquidVolume::GetPreviousFrameIngredientAmount(const Ref<MixingIngredientBase>& ingredient,
                                                          float graceFraction) const {
    const Ref<MixingIngredientBase> content = ingredient->RecipeIngredient();
    if (!content->IsLiquid()) return solids.Previous(ingredient);
    return WholeUnits(Liquids().Previous(content->LiquidType()), *content, graceFraction);
}

bool DynamicLiquidVolume::HasIngredientObject(const Ref<MixingIngredientObject>& object) const {
    return std::ranges::count(solidIngredientsInVolume, object) > 0;
}

bool DynamicLiquidVolume::IsColorMixingVolume() const {
    return surface && surface->IsColorMixingSurface();
}

bool DynamicLiquidVolume::HasAddedAnyIngredients() const {
    // A mixing surface is judged by its history alone, whatever the volume or the solids.
    if (IsColorMixingVolume()) return surface->ColorMixingHistoryHasBeenModified();
    return CurrentVolume() > 0 || !solidIngredientsInVolume.empty();
}

void DynamicLiquidVolume::UpdateSolidIngredientsInVolume() {
    const std::vector<Ref<MixingIngredientObject>> before = std::exchange(solidIngredientsInVolume, {});
    // Has to come before the first Add, so that the new counts can be compared with those of the
    // last pass.
    solids.BeginFrame();

    const SceneObject& box = *volumeCollider->Owner();
    // Searches the full box saved in OnCreate, not the shrunken trigger, so solids are found in an
    // empty tin too.
    const auto overlaps =
        Physics::OverlapBox(box.TransformPoint(original.center), box.TransformVector(original.Extents()));
    for (const Ref<Collider>& collider : overlaps | std::views::take(MaxOverlaps)) {
        const auto object = collider->GetComponentInParent<MixingIngredientObject>();
        // An object may have several colliders in the box, and the last test makes it count once.
        if (!object || !CountsAsSolid(object->IngredientConfig()) || HasIngredientObject(object)) continue;
        solids.Add(object->IngredientConfig(), 1);
        solidIngredientsInVolume.push_back(object);
    }

    for (const auto& [ingredient, count] : solids.Current()) {
        // One splash and one event per kind, however many pieces came: going from two to four
        // gives one, and going down gives none.
        if (count <= solids.Previous(ingredient)) continue;
        PlaySplashSound();
        OnSolidIngredientAddedEvent.Dispatch(ingredient);
    }
    for (const Ref<MixingIngredientObject>& object : before) {
        if (object && !HasIngredientObject(object)) object->SetInVolume(nullptr);
    }
    for (const Ref<MixingIngredientObject>& object : solidIngredientsInVolume) object->SetInVolume(this);
}

void DynamicLiquidVolume::FreezeObjectsInVolume() {
    // The objects stop moving by physics, follow the container as its children and can't be
    // grabbed. They stay in the list.
    for (const Ref<MixingIngredientObject>& object : solidIngredientsInVolume) {
        if (!object) continue;
        object->PhysicsBody()->SetPhysicsConfig(PhysicsConfig::Kinematic());
        object->Owner()->SetParent(Owner());
        object->DisableGrabbable();
    }
}

void DynamicLiquidVolume::DestroyObjectsInVolume() {
    // The list is emptied before anything is destroyed, so code that runs during destruction
    // doesn't find these entries in it.
    for (const Ref<MixingIngredientObject>& object : std::exchange(solidIngredientsInVolume, {})) {
        if (object) Destroy(object->Owner());
    }
}

void DynamicLiquidVolume::ApplyPhysicsConfig(const Ref<PhysicsConfig>& config) {
    config->ApplyToRigidbody(rigidbody);
}

void DynamicLiquidVolume::UpdateColliderSize() {
    const float fraction = CurrentDisplayVolumeFraction();
    // Centre and height shrink together, which keeps the bottom in place if it sits at local 0. A
    // box with centre 1 and height 2 gets centre 0.5 and height 1 when half full.
    volumeCollider->center.y = fraction * original.center.y;
    volumeCollider->size.y = std::max(fraction * original.size.y, ThinnestTrigger);
}

bool DynamicLiquidVolume::LineIntersects(Vector3 from, Vector3 to) const {
    const Bounds liquid{volumeCollider->center, volumeCollider->size};
    // Both ends go into the box's own space, so the hit distance and the line's length are
    // measured on one scale.
    from = volumeCollider->Owner()->InverseTransformPoint(from);
    to = volumeCollider->Owner()->InverseTransformPoint(to);
    if (liquid.Contains(from) || liquid.Contains(to)) return true;
    const std::optional<float> distance = liquid.Raycast({from, Normalized(to - from)});
    // The ray runs on past the second point, so a hit beyond it must not count.
    return distance && *distance <= Distance(from, to);
}

Ref<DynamicLiquidVolume> DynamicLiquidVolume::FindAlong(Vector3 from, Vector3 to) {
    // Returns the first match in list order, which need not be the nearest.
    for (const Ref<DynamicLiquidVolume>& volume : ActiveVolumes()) {
        if (volume->LineIntersects(from, to)) return volume;
    }
    return nullptr;
}

void DynamicLiquidVolume::OnTriggerEnter(Ref<Collider> other) {
    if (!surface) return;
    const auto grabbable = other->GetComponentInParent<MixingGrabbableObject>();
    if (const auto body = grabbable ? grabbable->PhysicsBody()->Rigidbody() : nullptr) {
        surface->AddSplash(other->WorldBounds().center, std::abs(body->Velocity().y * impactForceScale));
    }

    const auto breakable = other->GetComponentInParent<MixingDissolveOnImpact>();
    if (!breakable) return;
    // Only an empty container gives this sound. It goes out with force 0 and the body's speed,
    // without the minimum speed that OnCollisionEnter asks for.
    if (const auto object = other->GetComponentInParent<MixingIngredientObject>(); object && IsEmpty()) {
        const auto body = other->AttachedBody();
        object->PlayImpactSound(0, body ? Length(body->Velocity()) : 0);
    }
    breakable->Break(this, surface->GetSurfacePosition(breakable->Owner()->Position()));
}

}
