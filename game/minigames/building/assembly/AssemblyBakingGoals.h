#pragma once

#include "game/minigames/core/goals/BakingGoalConfig.h"

namespace Corvane::Project {

class DecorationConfig;

/// Counts the decorations that the player has put down.
class AssemblyItemCountBakingGoalConfig : public BakingGoalConfig {
public:
    enum class CheckMethodType { AnyItem, SpecificItem, TrickItem, NonTrickItem };

    static void Reflect(TypeBuilder<AssemblyItemCountBakingGoalConfig>& type);
    std::shared_ptr<IBakingGoal> CreateBakingGoal() const override;

    bool Counts(const Ref<DecorationConfig>& item) const;

private:
    CheckMethodType checkMethod = CheckMethodType::AnyItem;
    /// For `SpecificItem`.
    std::vector<Ref<DecorationConfig>> acceptedDecorations;
};

/// Counts how many different ones of a list the player has put down in one mini-game.
class AssemblyRequiredItemsBakingGoalConfig : public BakingGoalConfig {
public:
    static void Reflect(TypeBuilder<AssemblyRequiredItemsBakingGoalConfig>& type);
    std::shared_ptr<IBakingGoal> CreateBakingGoal() const override;

    const std::vector<Ref<DecorationConfig>>& RequiredDecorations() const { return requiredDecorations; }

private:
    std::vector<Ref<DecorationConfig>> requiredDecorations;
};

}
