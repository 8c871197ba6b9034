/*
 * Decides which finished cake layers count towards a baking goal in the shelf game. Each config
 * makes its own goal object, which hears of finished layers through `LayerGoal` and adds one to
 * the progress when `Counts` says yes. Two of the goals just pass the layer to their config's
 * `Passes` and add no state of their own. The multi-step goal also keeps its place in a list, so
 * the order of the layers matters to it.
 */
#include "game/minigames/mixing/goals/MixingGoals.h"

#include "engine/core/Reflection.h"
#include "game/minigames/mixing/goals/LayerGoal.h"
#include "game/minigames/mixing/shelfgame/MixingIngredientsMiniGame.h"

namespace Corvane::Project {
namespace {

using ConditionSolver::IsMatching;

class MixingIngredientCountBakingGoal
    : public LayerGoal<MixingIngredientCountBakingGoalConfig, MixingIngredientsMiniGame> {
    bool Counts(const MixingResult& layer) override { return config->Passes(layer); }
};

class MixingResultCheckBakingGoal : public LayerGoal<MixingResultCheckBakingGoalConfig, MixingIngredientsMiniGame> {
    bool Counts(const MixingResult& layer) override { return config->Passes(layer); }
};

class MixingMultiStepColorCheckBakingGoal
    : public LayerGoal<MixingMultiStepColorCheckBakingGoalConfig, MixingIngredientsMiniGame> {
    void OnMiniGameStarted() override {
        // The place goes back to the start before the base class subscribes, so the first layer of
        // a new game meets the first check.
        currentStep = 0;
        LayerGoal::OnMiniGameStarted();
    }
    bool Counts(const MixingResult& layer) override {
        // The place moves on whether or not the check passes. With three checks and only the
        // second layer failing, the third layer still meets the third check and two layers count.
        // Past the end of the list the size test comes out false first, so nothing is read there
        // and further layers do not count.
        return currentStep < config->StepConfigs().size() &&
               config->StepConfigs()[currentStep++].Passes(layer.LiquidColor());
    }

    size_t currentStep = 0;
};

}

void ColorCheck::Reflect(TypeBuilder<ColorCheck>& type) {
    type.Field("doesColorHueMatch", &ColorCheck::doesColorHueMatch).Field("colorHue", &ColorCheck::colorHue);
    type.Field("colorSaturationCondition", &ColorCheck::colorSaturationCondition)
        .Field("colorSaturation", &ColorCheck::colorSaturation);
    type.Field("colorValueCondition", &ColorCheck::colorValueCondition).Field("colorValue", &ColorCheck::colorValue);
    type.Field("colorBuffer", &ColorCheck::colorBuffer);
}

bool ColorCheck::Passes(Color color) const {
    const Vector3 hsv = color.ToHsv();
    const auto isTargetHue = [this](float hue) { return IsMatching(hue, colorHue, NumericCondition::Equal, 0); };
    // Hue is a circle on which 0 and 1 are the same red, so the value one turn away is tried as
    // well. A hue of 0 against a target of 1 fails at first, then 0 + 1 matches.
    const bool hueMatches = isTargetHue(hsv.x) || isTargetHue(hsv.x < 0.5f ? hsv.x + 1 : hsv.x - 1);
    return IsMatching(hueMatches, doesColorHueMatch) &&
           IsMatching(hsv.y, colorSaturation, colorSaturationCondition, colorBuffer) &&
           IsMatching(hsv.z, colorValue, colorValueCondition, colorBuffer);
}

void MixingIngredientCountBakingGoalConfig::Reflect(TypeBuilder<MixingIngredientCountBakingGoalConfig>& type) {
    using Self = MixingIngredientCountBakingGoalConfig;
    type.Base<BakingGoalConfig>().Field("mixingIngredients", &Self::mixingIngredients).Required();
    type.Field("condition", &Self::condition).Field("requiredIngredientAmount", &Self::requiredIngredientAmount);
}

std::shared_ptr<IBakingGoal> MixingIngredientCountBakingGoalConfig::CreateBakingGoal() const {
    return MakeBakingGoal<MixingIngredientCountBakingGoal>();
}

bool MixingIngredientCountBakingGoalConfig::Passes(const MixingResult& layer) const {
    int units = 0;
    // The amounts are added up before they are compared, so 2 of one ingredient and 1 of another
    // make 3. An ingredient listed twice is added twice, and an empty list compares 0.
    for (const Ref<MixingIngredientBase>& ingredient : mixingIngredients) units += layer.IngredientCount(ingredient);
    return IsMatching(units, requiredIngredientAmount, condition);
}

void MixingResultCheckBakingGoalConfig::Reflect(TypeBuilder<MixingResultCheckBakingGoalConfig>& type) {
    using Self = MixingResultCheckBakingGoalConfig;
    type.Base<BakingGoalConfig>().Base<ColorCheck>().Field("hasBakedLayer", &Self::hasBakedLayer);
    type.Field("liquidFillRatioCondition", &Self::liquidFillRatioCondition)
        .Field("liquidFillRatioValue", &Self::liquidFillRatioValue);
    type.Field("completedAllIngredients", &Self::completedAllIngredients)
        .Field("hasTriggeredOverspill", &Self::hasTriggeredOverspill);
}

std::shared_ptr<IBakingGoal> MixingResultCheckBakingGoalConfig::CreateBakingGoal() const {
    return MakeBakingGoal<MixingResultCheckBakingGoal>();
}

bool MixingResultCheckBakingGoalConfig::Passes(const MixingResult& layer) const {
    // `colorBuffer` gives the fill ratio no leeway; that comparison has its own 0. The colour test
    // must be called by its class name, because the `Passes` declared here hides the inherited
    // one.
    return IsMatching(layer.HasBakedLayer(), hasBakedLayer) &&
           IsMatching(layer.LiquidFillRatio(), liquidFillRatioValue, liquidFillRatioCondition, 0) &&
           IsMatching(layer.CompletedAllIngredients(), completedAllIngredients) &&
           IsMatching(layer.HasTriggeredOverspill(), hasTriggeredOverspill) && ColorCheck::Passes(layer.LiquidColor());
}

void MixingMultiStepColorCheckBakingGoalConfig::Reflect(TypeBuilder<MixingMultiStepColorCheckBakingGoalConfig>& type) {
    type.Base<BakingGoalConfig>().Field("stepConfigs", &MixingMultiStepColorCheckBakingGoalConfig::stepConfigs);
}

std::shared_ptr<IBakingGoal> MixingMultiStepColorCheckBakingGoalConfig::CreateBakingGoal() const {
    return MakeBakingGoal<MixingMultiStepColorCheckBakingGoal>();
}

}
