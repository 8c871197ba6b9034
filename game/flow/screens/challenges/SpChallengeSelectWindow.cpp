/*
 * Links the cake selector, the widgets and the window's context. Each show repopulates the
 * selector and selects the initial cake. OnSelected then gives the new cake to the widgets and
 * moves the two click subscriptions over to it. A play click runs IntroduceAndPlay, which holds
 * PlayClicked back until the cake's intro dialogue, if it has one, is over.
 */
#include "game/flow/screens/challenges/SpChallengeSelectWindow.h"

#include "game/Svc.h"
#include "game/flow/screens/challenges/ChallengeWidgets.h"
#include "game/hud/ingame/ScoreBar.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/narrative/box/FtueControllers.h"

namespace Corvane::Project {
namespace {

template <class Visualizer, class Datum> void Show(const Ref<Visualizer>& visualizer, const Datum& datum) {
    // Initialize must come first, because the widgets read their data while displaying.
    visualizer->Initialize(datum);
    visualizer->Display();
}

}

void SpChallengeSelectWindow::Reflect(TypeBuilder<SpChallengeSelectWindow>& type) {
    using Self = SpChallengeSelectWindow;
    type.Base<WindowLoadable>().Field("backButton", &Self::backButton).Required();
    type.Field("settingsButton", &Self::settingsButton).Required().Field("playButton", &Self::playButton).Required();
    type.Field("bakingGoalsButton", &Self::bakingGoalsButton).Required();
    type.Field("challengeVisualizer", &Self::challengeVisualizer).Required();
    type.Field("scoreBarVisualizer", &Self::scoreBarVisualizer).Required();
    type.Field("ftueController", &Self::ftueController).Required();
}

void SpChallengeSelectWindow::OnCreate() {
    backButton->OnClick().Subscribe(Relay(&SpChallengeSelectWindowContext::BackClicked));
    settingsButton->OnClick().Subscribe(Relay(&SpChallengeSelectWindowContext::SettingsClicked));
    // Fetched from this window's own components, which is why Reflect does not list it.
    selector = GetComponent<ButtonChallengeSelector>();
    selector->SelectedEvent.Subscribe({this, &SpChallengeSelectWindow::OnSelected});
    selector->SelectedIndexEvent.Subscribe(Relay(&SpChallengeSelectWindowContext::SelectedCakeIndex));
}

void SpChallengeSelectWindow::OnWindowShow() {
    selector->Populate();
    // Needs the contexts that Populate has just built, as the index is a position among them.
    selector->ForceSelect(Context()->initialCakeIndex);
    ftueController->GetAdvancedDialogConfig()->Trigger();
}

void SpChallengeSelectWindow::OnSelected(Held<ChallengeContext> previous, Held<ChallengeContext> current) {
    // Lets go of the former cake first, so that clicks raised on its context no longer reach this
    // window.
    playClicked.Reset();
    bakingGoalsClicked.Reset();
    Show(challengeVisualizer, current);
    Show(playButton, current);
    Show(bakingGoalsButton, current);
    Show(scoreBarVisualizer, std::make_shared<ScoreBarContext>());
    bakingGoalsClicked = current->BakingGoalsClicked += {this, &SpChallengeSelectWindow::OnBakingGoalsClicked};
    playClicked = current->PlayClicked += {this, &SpChallengeSelectWindow::OnPlayClicked};
}

void SpChallengeSelectWindow::OnPlayClicked(Ref<MiniGameSequenceConfig> challenge) {
    // Further clicks during the intro are ignored, so they neither restart the dialogue nor start
    // a second game.
    if (!playRoutine.Running()) Routine::StopAndStart(playRoutine, IntroduceAndPlay(challenge), this);
}

// The challenge is taken by value because the coroutine resumes after its caller has returned,
// when a reference could dangle.
Steps SpChallengeSelectWindow::IntroduceAndPlay(Ref<MiniGameSequenceConfig> challenge) {
    if (const Ref<DialogueConfig> intro = challenge->TryGetIntro())
        co_yield intro->TriggerAndWaitForCompletionEnumerator();
    // Reached at once when there is no intro, and not at all if the window is hidden during the
    // dialogue.
    Context()->PlayClicked.Dispatch(challenge);
}

}
