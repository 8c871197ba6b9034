/*
 * Fills a list with a row for each goal of a challenge. Whenever the window is shown, OnWindowShow
 * wraps the goals in BakingGoalContext objects and hands them to the list visualizer, and each row
 * then draws its own context in OnDisplay. The close button only raises BackClicked on the
 * window's context.
 */
#include "game/flow/screens/challenges/BakingGoalsWindow.h"

#include "engine/animation/animator/Animator.h"
#include "engine/ui/graphics/Localize.h"
#include "engine/ui/graphics/Text.h"
#include "game/Svc.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/goals/BakingGoalConfig.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "game/ui/buttons/PrettyButton.h"

namespace Corvane::Project {

bool BakingGoalContext::IsCompleted() const {
    // Asked afresh on each call rather than stored, so the answer follows progress made after the
    // row was built.
    return Svc::GameController()->IsBakingGoalCompleted(goal, challenge);
}

void BakingGoalVisualizer::Reflect(TypeBuilder<BakingGoalVisualizer>& type) {
    using Self = BakingGoalVisualizer;
    type.Base<Component>().Field("titleText", &Self::titleText).Required();
    type.Field("descriptionText", &Self::descriptionText).Required();
    type.Field("hatsAmountText", &Self::hatsAmountText).Required().Field("animator", &Self::animator).Required();
}

void BakingGoalVisualizer::OnDisplay() {
    const BakingGoalConfig& goal = *Data()->goal;
    // A blank term shows nothing rather than the row's placeholder.
    titleText->SetTerm(goal.Title().key.empty() ? " " : goal.Title().key);
    descriptionText->SetTerm(goal.Description().key.empty() ? " " : goal.Description().key);
    hatsAmountText->SetText(std::to_string(goal.ChefHatsToAward()));
    // Completion is read once per display, so a goal met later shows only when the row is
    // displayed again.
    animator->SetBool("Complete", Data()->IsCompleted());
}

void BakingGoalsWindow::Reflect(TypeBuilder<BakingGoalsWindow>& type) {
    type.Base<WindowLoadable>().Field("closeButton", &BakingGoalsWindow::closeButton).Required();
    type.Field("listVisualizer", &BakingGoalsWindow::listVisualizer).Required();
}

void BakingGoalsWindow::OnCreate() {
    closeButton->OnClick().Subscribe(Relay(&BakingGoalsWindowContext::BackClicked));
}

void BakingGoalsWindow::OnWindowShow() {
    // The context needs a challengeContext with a config before the window is shown, as both are
    // used here unchecked.
    const Ref<MiniGameSequenceConfig> challenge = Context()->challengeContext->Config();
    std::vector<std::shared_ptr<BakingGoalContext>> rows;
    for (const Ref<BakingGoalConfig>& goal : challenge->GetBakingGoalConfigs()) {
        // Empty entries get no row, because OnDisplay dereferences the goal. Three entries with
        // one empty give two rows.
        if (goal) rows.push_back(std::make_shared<BakingGoalContext>(goal, challenge));
    }
    listVisualizer->Populate(rows);
}

}
