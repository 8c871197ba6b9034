#pragma once

#include "engine/core/math/AnimationCurve.h"
#include "engine/physics/Contacts.h"
#include "game/minigames/mixing/ingredients/MixingIngredient.h"
#include "game/minigames/mixing/liquids/SimpleLiquidVolume.h"

namespace Corvane::Engine {
class BoxCollider;
class ParticleSystem;
}

namespace Corvane::Project {

class LiquidSurface;
class LiquidVolumeFeedbackController;
class PhysicsConfig;

/// The inside of a tin: its liquids, the solids that lie in it, and what spills over its rims. Heights are in the space
/// of its trigger box, whose floor is at 0.
class DynamicLiquidVolume : public SimpleLiquidVolume, public IContactListener {
public:
    enum class SpillSide { Left, Right };

    static void Reflect(TypeBuilder<DynamicLiquidVolume>& type);

    /// The enabled ones, in the order they were enabled.
    static const std::vector<Ref<DynamicLiquidVolume>>& ActiveVolumes() { return *activeVolumes; }
    /// The first of them whose liquid the segment meets.
    static Ref<DynamicLiquidVolume> FindAlong(Vector3 from, Vector3 to);

    void AddVolume(Ref<LiquidType> type, float amount, float force, std::optional<Vector3> position = {},
                   Ref<SimpleLiquidVolume> fromVolume = nullptr) override;
    /// For that many seconds, whatever is added is lost.
    void TriggerAddVolumeCooldown(float coolDownTime);

    // What it holds, as of the last late update. `graceFraction` is the share of a liquid unit that passes for a whole
    // one.

    int GetIngredientAmount(const Ref<MixingIngredientBase>& ingredient, float graceFraction) const;
    int GetPreviousFrameIngredientAmount(const Ref<MixingIngredientBase>& ingredient, float graceFraction) const;
    bool HasIngredient(const Ref<MixingIngredientBase>& ingredient, int amount, float graceFraction) const {
        return GetIngredientAmount(ingredient, graceFraction) >= amount;
    }
    bool HasIngredientObject(const Ref<MixingIngredientObject>& object) const;
    bool HasAddedAnyIngredients() const;
    /// Some may have been destroyed since.
    const std::vector<Ref<MixingIngredientObject>>& SolidIngredientsInVolume() const {
        return solidIngredientsInVolume;
    }
    const FrameTally<MixingIngredientBase, int>& Solids() const { return solids; }

    /// Makes the solids part of the tin.
    void FreezeObjectsInVolume();
    void DestroyObjectsInVolume();
    void ApplyPhysicsConfig(const Ref<PhysicsConfig>& config);

    // Its shape

    /// Of the box as it was authored, which is the whole inside.
    Vector3 OriginalSize() const { return original.size; }
    Vector3 OriginalCenter() const { return original.center; }
    float ContainerHeight() const { return original.size.y; }
    float CurrentVolumeHeight() const { return ContainerHeight() * CurrentVolumeFraction(); }
    float CurrentDisplayVolumeHeight() const { return ContainerHeight() * CurrentDisplayVolumeFraction(); }
    bool IsOverflowing() const { return CurrentDisplayVolume() > containerVolume; }
    bool LineIntersects(Vector3 from, Vector3 to) const;

    /// `spillHeight` is how far the surface stands above the rim.
    void Spill(float spillHeight, SpillSide side);
    void TriggerSpillParticles(float spillHeight, SpillSide side);
    static bool ContributesToSpilling(const LiquidAmount& amount) {
        return amount.currentVolume > 0 && amount.liquidType->CanSpillOut();
    }
    void SetParticleColors(Color color);

    bool IsColorMixingVolume() const;
    const Ref<LiquidVolumeFeedbackController>& FeedbackController() const { return feedbackController; }
    const Ref<LiquidSurface>& Surface() const { return surface; }
    const Ref<BoxCollider>& VolumeCollider() const { return volumeCollider; }
    const Ref<Engine::Rigidbody>& Rigidbody() const { return rigidbody; }
    const Ref<ParticleSystem>& CorrectColorParticleSystem() const { return correctColorParticleSystem; }

    /// Liquid has begun to arrive from another container than before.
    SafeEvent<Ref<LiquidType>> OnLiquidStartedBeingAddedEvent;
    SafeEvent<Ref<MixingIngredientBase>> OnSolidIngredientAddedEvent;

private:
    void OnCreate() override;
    void OnEnable() override { activeVolumes->push_back(this); }
    void OnDisable() override;
    void OnLateUpdate() override;
    void OnTriggerEnter(Ref<Collider> other) override;

    void UpdateColliderSize();
    void UpdateSolidIngredientsInVolume();
    bool IsBelowSpillCutoff(float spillHeight) const;

    static inline AppStatic<std::vector<Ref<DynamicLiquidVolume>>> activeVolumes;

    Ref<LiquidVolumeFeedbackController> feedbackController;
    Ref<LiquidSurface> surface;
    Ref<BoxCollider> volumeCollider;
    Ref<Engine::Rigidbody> rigidbody;
    Ref<ParticleSystem> correctColorParticleSystem;
    float impactForceScale = 0.1f;
    bool autoSpill = true;
    float spillSpeed = 0.06f, spillHeightCutoff = 0.02f, spillCooldown = 0.02f;
    AnimationCurve spillSizeCurveMin, spillSizeCurveMax;
    Ref<ParticleSystem> leftSpillParticles, rightSpillParticles;

    Bounds original;
    float lastLeftSpill = -Infinity, lastRightSpill = -Infinity;
    std::vector<Ref<MixingIngredientObject>> solidIngredientsInVolume;
    FrameTally<MixingIngredientBase, int> solids;
    float addVolumeCooldownTriggerTime = -Infinity, correctColorCoolDownTime = 0;
    Ref<SimpleLiquidVolume> lastVolumeLiquidAddedFrom;
};

}
