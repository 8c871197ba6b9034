/*
 * Turns the mistakes of a mix into a dirtiness value, keeps that value per cake and puts it on the
 * cake's material. The config weighs wrong ingredients and fill errors into one number in 0..1.
 * The output manager holds one such number for each index, and applying it to an object goes
 * through the modifier component, which writes the shader keyword and value.
 */
#include "game/minigames/mixing/outputs/MixConsistency.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "game/minigames/mixing/results/MixingResult.h"

namespace Corvane::Project {
namespace {

constexpr const char* DirtyEnableKey = "_DIRTY_ON";
constexpr ShaderProperty DirtyStateKey = "_DirtyState";

}

void MixConsistencyConfig::Reflect(TypeBuilder<MixConsistencyConfig>& type) {
    using Self = MixConsistencyConfig;
    type.Field("targetRecipeIndex", &Self::targetRecipeIndex);
    type.Field("wrongIngredientContributionTotalMultiplier", &Self::wrongIngredientContributionTotalMultiplier);
    type.Field("clampBaseWrongIngredientContribution", &Self::clampBaseWrongIngredientContribution);
    type.Field("maxWrongIngredients", &Self::maxWrongIngredients);
    type.Field("fillContributionTotalMultiplier", &Self::fillContributionTotalMultiplier);
    type.Field("clampBaseFillContribution", &Self::clampBaseFillContribution);
    type.Field("solidFillContributionMultiplier", &Self::solidFillContributionMultiplier);
    type.Field("liquidFillContributionMultiplier", &Self::liquidFillContributionMultiplier);
    type.Field("dirtynessStrengthMultiplier", &Self::dirtynessStrengthMultiplier);
}

// With a maximum of 4 and all multipliers at 1, one wrong ingredient gives 0.25, and a liquid
// ratio of 0.8 beside a solid ratio of 1 gives 0.2, so the result is 0.45. The last clamp keeps
// the range whatever the multipliers are.
float MixConsistencyConfig::DirtinessOf(const MixingResult& result) const {
    const float wrong = GetBaseWrongIngredientContribution(result.GetIncorrectIngredientCount(false));
    const float fill = GetBaseFillContribution(result.SolidFillRatio(), result.GetLiquidPackageFillRatio());
    return GetTextureModifier(dirtynessStrengthMultiplier * (wrong * wrongIngredientContributionTotalMultiplier +
                                                             fill * fillContributionTotalMultiplier));
}

float MixConsistencyConfig::GetBaseWrongIngredientContribution(int wrongIngredientCount) const {
    // Comes before the check of the maximum, so a mix without wrong ingredients gives 0 and no
    // warning even when the maximum is 0.
    if (wrongIngredientCount <= 0) return 0;
    if (maxWrongIngredients <= 0) {
        Log::Warning("Mix Consistency Config has a max of 0 or less wrong ingredients, which is probably incorrect. "
                     "Returning default wrong ingredient contribution of 1.0");
        return 1;
    }
    // The casts avoid integer division. With a maximum of 2, 3 wrong ingredients give 1.5, or 1
    // when clamped, and the difference matters if a multiplier below 1 follows.
    const float contribution = float(wrongIngredientCount) / float(maxWrongIngredients);
    return clampBaseWrongIngredientContribution ? Clamp01(contribution) : contribution;
}

float MixConsistencyConfig::GetBaseFillContribution(float solidFillRatio, float liquidFillRatio) const {
    // A ratio of 1 is a perfect fill, and too little counts as much as too much: 0.75 and 1.25
    // both give 0.25. Two empty fills add up to 2 at the default multipliers, unless clamped.
    const float contribution = std::abs(solidFillRatio - 1) * solidFillContributionMultiplier +
                               std::abs(liquidFillRatio - 1) * liquidFillContributionMultiplier;
    return clampBaseFillContribution ? Clamp01(contribution) : contribution;
}

void MixConsistencyOutputManager::Store(int cakeIndex, float textureModifier) {
    // emplace leaves an existing entry alone, so the first value survives the throw.
    if (!indexToOutput.emplace(cakeIndex, textureModifier).second)
        throw ArgumentError("Cake {} has a consistency already", cakeIndex);
}

float MixConsistencyOutputManager::GetDirtinessFactorForRecipeIndex(int recipeIndex) const {
    if (indexToOutput.contains(recipeIndex)) return indexToOutput.at(recipeIndex);
    Log::Warning("No Mix Consistency Output has been stored for index {}.Returning default value (0.0f)", recipeIndex);
    return 0;
}

void MixConsistencyOutputManager::ApplyOutputToObject(int cakeIndex, const Ref<SceneObject>& object) const {
    // Here a missing index is logged as an error and the object stays as it was, whereas the
    // getter above warns and falls back to 0.
    if (!indexToOutput.contains(cakeIndex))
        return Log::Error("Could not find EtchConsistencyOutput with cakeIndex {}", cakeIndex);
    if (const auto modifier = object->GetComponent<MaterialDirtinessModifier>())
        modifier->SetDirtiness(indexToOutput.at(cakeIndex));
}

void MaterialDirtinessModifier::Reflect(TypeBuilder<MaterialDirtinessModifier>& type) {
    type.Base<Component>().Field("meshRenderer", &MaterialDirtinessModifier::meshRenderer).Required().Shorthand();
}

float MaterialDirtinessModifier::DirtinessFraction() const {
    // What the renderer shows: a step that dirties through the renderer's own values sets it there.
    if (meshRenderer->properties.Has(DirtyStateKey)) return meshRenderer->properties.GetFloat(DirtyStateKey);
    return meshRenderer->SharedMaterial()->GetFloat(DirtyStateKey);
}

void MaterialDirtinessModifier::SetDirtiness(float dirtinessFraction) {
    // Returns before the renderer's own material is requested, so keyword and value stay as they
    // are. Passing 0 therefore doesn't clean an object that is already dirty.
    if (std::abs(dirtinessFraction) < 1e-6f) return;
    const Ref<Material> material = meshRenderer->OwnMaterial();
    material->SetKeyword(DirtyEnableKey, true);
    // This goes to the material. A value among the renderer's own properties still wins when the
    // fraction is read back.
    material->SetFloat(DirtyStateKey, dirtinessFraction);
}

}
