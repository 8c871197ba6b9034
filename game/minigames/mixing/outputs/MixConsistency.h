#pragma once

#include "game/minigames/core/references/Identifiable.h"

#include <map>

namespace Corvane::Engine {
class Renderer;
}

namespace Corvane::Project {

class MixingResult;

/// How one tin's mistakes add up to dirt on its cake.
struct MixConsistencyConfig {
    static void Reflect(TypeBuilder<MixConsistencyConfig>& type);

    /// In 0..1.
    float DirtinessOf(const MixingResult& result) const;
    float GetBaseWrongIngredientContribution(int wrongIngredientCount) const;
    float GetBaseFillContribution(float solidFillRatio, float liquidFillRatio) const;
    static float GetTextureModifier(float badPartsModifier) { return Clamp01(badPartsModifier); }

    int targetRecipeIndex = 0;
    float wrongIngredientContributionTotalMultiplier = 1;
    bool clampBaseWrongIngredientContribution = false;
    /// This many make the whole of their contribution.
    int maxWrongIngredients = 1;
    float fillContributionTotalMultiplier = 1;
    bool clampBaseFillContribution = false;
    float solidFillContributionMultiplier = 1, liquidFillContributionMultiplier = 1;
    float dirtynessStrengthMultiplier = 1;
};

/// The dirtiness of each cake that a step mixed, which later steps find by reference id.
class MixConsistencyOutputManager : public Component, public virtual IReferenceableComponent {
public:
    Ref<ReferenceId> GetReferenceId() const override { return referenceId; }
    void SetReferenceId(Ref<ReferenceId> value) override { referenceId = std::move(value); }

    /// Throws for an index that is taken.
    void Store(int cakeIndex, float textureModifier);
    /// 0, with a warning, when there is none.
    float GetDirtinessFactorForRecipeIndex(int recipeIndex) const;
    /// Dirties the object, if it has a `MaterialDirtinessModifier`.
    void ApplyOutputToObject(int cakeIndex, const Ref<SceneObject>& object) const;

private:
    Ref<ReferenceId> referenceId;
    std::map<int, float> indexToOutput;
};

class MaterialDirtinessModifier : public Component {
public:
    static void Reflect(TypeBuilder<MaterialDirtinessModifier>& type);

    /// The renderer's own "_DirtyState" where it has one, else its material's.
    float DirtinessFraction() const;
    /// 0 changes nothing.
    void SetDirtiness(float dirtinessFraction);

private:
    Ref<Renderer> meshRenderer;
};

}
