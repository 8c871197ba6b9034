/*
 * Registers the fields of the etch settings for reflection, creates the storage object for each
 * game, and turns a material config into a material with the shader values to draw it with. Each
 * step type registers its own fields on top of the shared step base. The helper is built once by
 * `FindFor`, which looks up the mixing outputs by the ids in the config, and it then serves
 * `GetPropertyBlockMaterialPair` for one material config after another without looking them up
 * again.
 */
#include "game/minigames/building/etch/EtchConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/minigames/building/etch/EtchStorage.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"

namespace Corvane::Project {

void EtchMaterialConfig::Reflect(TypeBuilder<EtchMaterialConfig>& type) {
    using Self = EtchMaterialConfig;
    // The strings are the keys used in the data and are separate from the member pointers, so
    // renaming a member leaves the data readable while changing a string does not. `Required`
    // applies to the field just before it, here `material`.
    type.Field("material", &Self::material).Required().Field("applyColorOutput", &Self::applyColorOutput);
    type.Field("colorSlot", &Self::colorSlot).Field("applyCreamColorOutput", &Self::applyCreamColorOutput);
    type.Field("creamColorSlot1", &Self::creamColorSlot1).Field("creamColorSlot2", &Self::creamColorSlot2);
    type.Field("applyMixConsistency", &Self::applyMixConsistency).Field("mixRecipeIndex", &Self::mixRecipeIndex);
}

void EtchBaseStepConfig::Reflect(TypeBuilder<EtchBaseStepConfig>& type) {
    using Self = EtchBaseStepConfig;
    type.Field("cakeId", &Self::cakeId).Field("stepDuration", &Self::stepDuration);
    type.Field("matchThicknessToWidth", &Self::matchThicknessToWidth).Field("thickness", &Self::thickness);
    type.Field("pedestalTemplate", &Self::pedestalTemplate).Required();
    type.Field("platformTemplate", &Self::platformTemplate).Required();
    // The material list is the required field here, not `cutArea`, which only follows it in the
    // same chain.
    type.Field("etchMaterialConfigs", &Self::etchMaterialConfigs).Required().Field("cutArea", &Self::cutArea);
    type.Field("outputScale", &Self::outputScale).Field("guidelineSprite", &Self::guidelineSprite);
    type.Field("guidelineSize", &Self::guidelineSize).Field("guidelinePositionOffset", &Self::guidelinePositionOffset);
    type.Field("targetDecorationConfig", &Self::targetDecorationConfig);
    type.Field("alwaysShowInReveal", &Self::alwaysShowInReveal);
    type.Field("createMirroredDuplicate", &Self::createMirroredDuplicate).Field("duplicateId", &Self::duplicateId);
    type.Field("duplicateDecorationConfig", &Self::duplicateDecorationConfig);
    type.Field("useTextReference", &Self::useTextReference).Field("textReferenceTerm", &Self::textReferenceTerm);
}

void EtchStackingStepConfig::Reflect(TypeBuilder<EtchStackingStepConfig>& type) {
    using Self = EtchStackingStepConfig;
    type.Base<EtchBaseStepConfig>().Field("maximumHeight", &Self::maximumHeight);
    type.Field("dontHitTheCeilingPromptHeight", &Self::dontHitTheCeilingPromptHeight);
    type.Field("previewTemplate", &Self::previewTemplate);
}

void EtchCollectingStepConfig::Reflect(TypeBuilder<EtchCollectingStepConfig>& type) {
    type.Base<EtchBaseStepConfig>().Field("targetShapeSprite", &EtchCollectingStepConfig::targetShapeSprite);
}

EtchMaterialHelper EtchMaterialHelper::FindFor(const IEtchBaseConfig& config, const Ref<MiniGameSequenceStep>& step,
                                               const Ref<SequenceGenerationResults>& results) {
    // Either lookup may come back empty. The helper is built all the same, because it tests each
    // output where it is used.
    return EtchMaterialHelper(
        MiniGameStepUtilities::GetComponentForId<ColorOutputManager>(config.ColorOutputId(), step, results),
        MiniGameStepUtilities::GetComponentForId<MixConsistencyOutputManager>(config.EtchConsistencyOutputManagerId(),
                                                                              step, results));
}

// Handles the three flags one by one on a fresh block. A missing output costs only its own values
// and a log entry: the material and whatever else could be set are still returned. With both
// colour flags on and no colour output, the same message is logged twice.
PropertyBlockMaterialPair EtchMaterialHelper::GetPropertyBlockMaterialPair(const EtchMaterialConfig& config) const {
    PropertyBlockMaterialPair pair{config.material, {}};
    constexpr const char* missingColors =
        "An Etch Material config has the Apply Color Output flag, but no color output "
        "manager was provided on initialization";
    // With the flag off, `_BaseColor` is left out of the block altogether, unlike the dirtiness
    // values, which are written on each path.
    if (config.applyColorOutput) {
        if (colorOutputManager)
            pair.block.SetColor("_BaseColor", colorOutputManager->GetColorForSlot(config.colorSlot));
        else
            Log::Error(missingColors);
    }
    if (config.applyCreamColorOutput) {
        if (colorOutputManager) {
            // The slots are numbered from 1 and the shader properties from 0, so slot 1 feeds
            // `_CreamColor0` and slot 2 feeds `_CreamColor1`.
            pair.block.SetColor("_CreamColor0", colorOutputManager->GetColorForSlot(config.creamColorSlot1));
            pair.block.SetColor("_CreamColor1", colorOutputManager->GetColorForSlot(config.creamColorSlot2));
        } else {
            Log::Error(missingColors);
        }
    }
    if (config.applyMixConsistency) {
        if (mixConsistencyOutputManager) {
            pair.block.SetFloat("_DirtyState",
                                mixConsistencyOutputManager->GetDirtinessFactorForRecipeIndex(config.mixRecipeIndex));
            pair.block.SetFloat("_Dirty", 1);
            // Returning here keeps the dirtiness just set; falling through would reach
            // `DisableDirtiness` and put both values back to 0.
            return pair;
        }
        Log::Error("An Etch Material Config has the Apply Mix Consistency flag,but no Mix Consistency Output Manager "
                   "was provided on initialization.");
    }
    // Reached when the flag is off or its output is missing, so the block states a clean look
    // explicitly instead of leaving the two values unset.
    DisableDirtiness(pair.block);
    return pair;
}

// Static because it needs neither output, so a block can be cleared of dirtiness without building
// a helper. It overwrites both values that the mix branch sets.
void EtchMaterialHelper::DisableDirtiness(PropertyBlock& block) {
    block.SetFloat("_Dirty", 0);
    block.SetFloat("_DirtyState", 0);
}

void EtchStackingMiniGameConfig::Reflect(TypeBuilder<EtchStackingMiniGameConfig>& type) {
    type.Base<EtchBaseMiniGameConfig<EtchStackingStepConfig>>().Record();
}

// The type made here has to match the storage that `EtchStackingMiniGame::OnStopMiniGame` takes.
std::shared_ptr<MiniGameStorageBase> EtchStackingMiniGameConfig::CreateStorage() const {
    return std::make_shared<EtchStackingStorage>();
}

void EtchCollectingMiniGameConfig::Reflect(TypeBuilder<EtchCollectingMiniGameConfig>& type) {
    type.Base<EtchBaseMiniGameConfig<EtchCollectingStepConfig>>().Record();
    type.Field("positiveFeedbackAmount", &EtchCollectingMiniGameConfig::positiveFeedbackAmount);
}

std::shared_ptr<MiniGameStorageBase> EtchCollectingMiniGameConfig::CreateStorage() const {
    return std::make_shared<EtchCollectingStorage>();
}

// The override fields are registered by the template base, with `etchSteps` as the key of the step
// list; the collecting variant below uses `etchCollectingSteps`.
void EtchStackingConfigOverride::Reflect(TypeBuilder<EtchStackingConfigOverride>& type) {
    type.Base<EtchConfigOverride>().Record();
}

void EtchCollectingConfigOverride::Reflect(TypeBuilder<EtchCollectingConfigOverride>& type) {
    type.Base<EtchConfigOverride>().Record();
}

}
