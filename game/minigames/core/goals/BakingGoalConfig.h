#pragma once

#include "engine/text/Localization.h"
#include "framework/core/enums/Enum.h"
#include "framework/core/events/SafeEvent.h"
#include "game/minigames/core/goals/ConditionSolver.h"

namespace Corvane::Project {

class BakingGoalConfig;
class MiniGameBase;

/// Watches the mini-games of one session for one goal.
class IBakingGoal : public Object {
public:
    virtual void Initialize(Ref<BakingGoalConfig> config) = 0;
    /// Its scene has loaded; play has not begun.
    virtual void MiniGameStarted(Ref<MiniGameBase> miniGame) = 0;
    /// Its scene is going away.
    virtual void MiniGameFinished(Ref<MiniGameBase> miniGame) = 0;

    SafeEvent<> OnCompleteBakingGoal;
};

/// An optional objective of a challenge, worth chef hats. Saved progress knows it by its GUID.
class BakingGoalConfig : public EnumItem {
public:
    static void Reflect(TypeBuilder<BakingGoalConfig>& type);

    /// Terms, shown in the goals window and in the prompt of its completion.
    const Term& Title() const { return title; }
    const Term& Description() const { return description; }
    int ChefHatsToAward() const { return chefHatsToAward; }
    /// How the tracker's count is compared with the target.
    NumericCondition TargetProgressCondition() const { return targetProgressCondition; }
    int TargetProgress() const { return targetProgress; }
    /// It is met by reaching the count, rather than judged when the mini-game is over.
    bool CompletesOnReachingTarget() const;

    virtual std::shared_ptr<IBakingGoal> CreateBakingGoal() const = 0;

protected:
    /// Its tracker counts only in `OnMiniGameFinished`, after the count has been judged.
    virtual bool MeasuresAtTheEnd() const { return false; }
    void OnValidate(Validation& validation) override;

private:
    Term title, description;
    int chefHatsToAward = 10;
    NumericCondition targetProgressCondition = NumericCondition::Ignore;
    int targetProgress = 1;
};

class BakingGoalConfigs : public Enum<BakingGoalConfig> {};

}
