/*
 * Builds a ChallengeContext for each cake of the selected country, and gives the play and goals
 * buttons their display and clicks. OnPopulate fills the list of contexts that ForceSelect
 * searches. The buttons raise their clicks on the context they hold at that moment, where other
 * code can subscribe.
 */
#include "game/flow/screens/challenges/ChallengeWidgets.h"

#include "game/Svc.h"
#include "game/flow/worldmap/WorldMapController.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"

namespace Corvane::Project {

void ButtonChallengeSelector::ForceSelect(const Ref<MiniGameSequenceConfig>& config) {
    for (int index = 0; index < GetSelectableCount(); ++index) {
        // Stops at the first match. A config that is not in the list leaves the selection as it
        // was.
        if (EnumItem::Equals(contexts[index]->Config(), config)) return SelectContext(index);
    }
}

void ButtonChallengeSelector::OnPopulate() {
    contexts.clear();
    // The old index would point into the list just emptied, so it goes back to -1, which is no
    // valid position.
    currentContextIndex = -1;
    for (const auto& challenge : Svc::WorldMapController()->SelectedCountry()->GetMiniGameSequenceConfigs()) {
        contexts.push_back(std::make_shared<ChallengeContext>(challenge));
    }
}

std::string ChallengeVisualizer::GetTerm() const {
    return Data()->Config()->CakeNameLocalizationKey();
}

void ChallengeSelectPlayButton::Reflect(TypeBuilder<ChallengeSelectPlayButton>& type) {
    type.Base<Component>().Field("prettyButton", &ChallengeSelectPlayButton::prettyButton).Shorthand().Required();
}

void ChallengeSelectPlayButton::OnCreate() {
    // Data() is read at click time, so this one subscription serves whichever cake the button was
    // last given.
    prettyButton->OnClick().Subscribe({this, [this] { Data()->PlayClicked.Dispatch(Data()->Config()); }});
}

void BakingGoalsButton::Reflect(TypeBuilder<BakingGoalsButton>& type) {
    type.Base<Component>().Field("bakingGoalsProgressText", &BakingGoalsButton::bakingGoalsProgressText).Required();
    type.Field("hatsAvailableText", &BakingGoalsButton::hatsAvailableText).Required();
    type.Field("prettyButton", &BakingGoalsButton::prettyButton).Required();
}

void BakingGoalsButton::OnCreate() {
    prettyButton->OnClick().Subscribe({this, [this] { Data()->BakingGoalsClicked.Dispatch(Data()); }});
}

void BakingGoalsButton::OnDisplay() {
    const ChallengeBakingGoalInfo& info = Data()->BakingGoalInfo();
    bakingGoalsProgressText->SetTerm(PROGRESS_TERM, {{"0", std::to_string(info.CompletedBakingGoalCount)},
                                                     {"1", std::to_string(info.AvailableBakingGoalCount)}});
    // With 3 of 9 hats collected this reads "3/9".
    hatsAvailableText->SetText(fmt::format("{}/{}", info.CollectedChefHatCount, info.AvailableChefHatCount));
    // While the button is inactive in the hierarchy its lock state is left alone, so it is brought
    // up to date only by a display made while active.
    if (Owner()->ActiveInHierarchy()) prettyButton->ToggleLocked(Data()->IsLocked());
}

}
