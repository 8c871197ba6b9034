#pragma once

#include "engine/animation/animator/AnimatorId.h"
#include "engine/scene/Component.h"
#include "framework/core/routines/Routine.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class Animator;
class Material;
class MeshRenderer;
class ParticleSystem;
}

namespace Corvane::Project {

class IngredientPart;

/// Takes pieces for one layer of the cake, and fills by their length. Its lid opens while a piece hovers over it; it
/// turns brown at the first piece that is too spoiled, and overspills while it is full.
class Mixer : public Component {
public:
    static void Reflect(TypeBuilder<Mixer>& type);

    /// In seconds.
    static constexpr float OVERSPILL_DURATION = 2;

    void Initialize(int layerIndex, float requiredFill, float badPartsLengthGrace);
    /// Swallows the piece: it shrinks away, and its length counts.
    void ConsumeIngredientPart(Ref<IngredientPart> part);
    void EnterDropOffArea();
    void ExitDropOffArea();
    void TryAndCloseLid();
    bool CanCloseLid() const { return !hasIngredientInDropOffArea && !isOverspilling; }
    void Fill(float amount);

    bool IsFull() const { return FillRatio() >= 1; }
    /// Received over required length, bad stretches included; 0 when nothing is required.
    float FillRatio() const { return requiredFill > 0 ? currentFill / requiredFill : 0; }
    int LayerIndex() const { return layerIndex; }
    bool HasBadParts() const { return hasBadParts; }
    /// The spoiled share of what it received; 0 while empty.
    float BadPartsRatio() const { return currentFill > 0 ? badPartsFill / currentFill : 0; }
    float CurrentFill() const { return currentFill; }
    float RequiredFill() const { return requiredFill; }
    bool IsOverspilling() const { return isOverspilling; }
    bool IsLidOpen() const { return isLidOpen; }

private:
    void OnStart() override;
    void OnDestroy() override;
    void CloseLid();
    void SetLid(bool open);
    void ShowBadParts();
    void DisplayOverspill();
    Steps OverspillEnumerator();
    void UpdateFillMaterial();

    Ref<MeshRenderer> fillMeshRenderer;
    Ref<ParticleSystem> overspillParticleSystem;
    Color badColor{0.46f, 0.24f, 0.18f, 1};
    Ref<Animator> animator;
    AnimatorId openLidAnimationParameter;
    Vector3 overspillShakeForce{0, 0, 4};
    int overspillShakeVibrato = 50;
    AudioPlayableOneShot lidSound, consumeSound, badPartSound, overspillSound;

    Ref<Material> fillMaterial;
    int layerIndex = 0;
    float badPartsLengthGrace = 0;
    float currentFill = 0, requiredFill = 0;
    bool hasBadParts = false;
    float badPartsFill = 0;
    Routine overspillRoutine;
    bool isOverspilling = false, hasIngredientInDropOffArea = false, isLidOpen = false;
};

}
