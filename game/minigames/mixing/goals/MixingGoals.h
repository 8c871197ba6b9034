#pragma once

#include "game/minigames/core/goals/BakingGoalConfig.h"
#include "game/minigames/mixing/results/MixingResult.h"

namespace Corvane::Project {

/// A test of a colour by its hue, saturation and value, each in 0..1.
struct ColorCheck {
    static void Reflect(TypeBuilder<ColorCheck>& type);

    bool Passes(Color color) const;

    /// The hue must be met exactly; `colorBuffer` is for the other two.
    BoolCondition doesColorHueMatch = BoolCondition::Ignore;
    float colorHue = 0;
    NumericCondition colorSaturationCondition = NumericCondition::Ignore;
    float colorSaturation = 0;
    NumericCondition colorValueCondition = NumericCondition::Ignore;
    float colorValue = 0;
    float colorBuffer = 0;
};

/// Counts the shelf game's layers by how many units of these ingredients they hold together.
class MixingIngredientCountBakingGoalConfig : public BakingGoalConfig {
public:
    static void Reflect(TypeBuilder<MixingIngredientCountBakingGoalConfig>& type);
    std::shared_ptr<IBakingGoal> CreateBakingGoal() const override;

    bool Passes(const MixingResult& layer) const;

private:
    std::vector<Ref<MixingIngredientBase>> mixingIngredients;
    NumericCondition condition = NumericCondition::Ignore;
    int requiredIngredientAmount = 0;
};

/// Counts the shelf game's layers that meet every condition given.
class MixingResultCheckBakingGoalConfig : public BakingGoalConfig, public ColorCheck {
public:
    static void Reflect(TypeBuilder<MixingResultCheckBakingGoalConfig>& type);
    std::shared_ptr<IBakingGoal> CreateBakingGoal() const override;

    bool Passes(const MixingResult& layer) const;

private:
    BoolCondition hasBakedLayer = BoolCondition::Ignore;
    NumericCondition liquidFillRatioCondition = NumericCondition::Ignore;
    float liquidFillRatioValue = 0;
    BoolCondition completedAllIngredients = BoolCondition::Ignore, hasTriggeredOverspill = BoolCondition::Ignore;
};

/// Counts the shelf game's layers whose colour passes the check at their own place in the list.
class MixingMultiStepColorCheckBakingGoalConfig : public BakingGoalConfig {
public:
    using StepConfig = ColorCheck;

    static void Reflect(TypeBuilder<MixingMultiStepColorCheckBakingGoalConfig>& type);
    std::shared_ptr<IBakingGoal> CreateBakingGoal() const override;

    const std::vector<StepConfig>& StepConfigs() const { return stepConfigs; }

private:
    std::vector<StepConfig> stepConfigs;
};

}
