#pragma once

#include "framework/ui/visualizers/ListVisualizerComponent.h"
#include "game/flow/screens/challenges/ChallengeContext.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Engine {
class Animator;
class Localize;
class Text;
}

namespace Corvane::Project {

class PrettyButton;

struct BakingGoalsWindowContext : Object {
    Ref<ChallengeContext> challengeContext;
    SafeEvent<> BackClicked;
};

/// One goal of one challenge.
struct BakingGoalContext : Object {
    BakingGoalContext(Ref<BakingGoalConfig> goal, Ref<MiniGameSequenceConfig> challenge)
        : goal(std::move(goal)), challenge(std::move(challenge)) {}

    bool IsCompleted() const;

    const Ref<BakingGoalConfig> goal;
    const Ref<MiniGameSequenceConfig> challenge;
};

/// A row of the list. Its animator has the bool "Complete".
class BakingGoalVisualizer final : public DataVisualizer<BakingGoalContext> {
public:
    static void Reflect(TypeBuilder<BakingGoalVisualizer>& type);

private:
    void OnDisplay() override;

    Ref<Localize> titleText, descriptionText;
    Ref<Text> hatsAmountText;
    Ref<Animator> animator;
};

/// Lists a challenge's goals as they stand when it is shown.
class BakingGoalsWindow final : public WindowLoadableWithContext<BakingGoalsWindowContext> {
public:
    static void Reflect(TypeBuilder<BakingGoalsWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow() override;

    Ref<PrettyButton> closeButton;
    Ref<ListVisualizerComponent> listVisualizer;
};

}
