/*
 * Offers the choices after a finished challenge and tells its context which was made. Showing the
 * window sets up the share button and the share reward, then either shows the choices at once or
 * holds them back while the challenge's outro dialogue runs in outroRoutine. Button clicks become
 * events on the context; the context in turn reports changes in share availability, which the
 * window follows until it hides.
 */
#include "game/flow/screens/postsession/SpPostSessionWindow.h"

#include "app/cloud/RCValue.h"
#include "engine/animation/tween/ValueTweens.h"
#include "engine/ui/canvas/Canvas.h"
#include "game/Svc.h"
#include "game/flow/screens/postsession/RewardWidgets.h"
#include "game/minigames/core/cakes/CakeConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "game/narrative/DialogueConfig.h"
#include "game/ui/buttons/PrettyButton.h"

namespace Corvane::Project {
namespace {

constexpr float ChoicesFadeSeconds = 0.25f;

// Looked up afresh at each call and followed without a null check, so a mini-game sequence must be
// current whenever the window shows or share is clicked.
Ref<MiniGameSequenceConfig> Challenge() {
    return Svc::GameController()->CurrentMiniGameSequence()->Config();
}

}

void SpPostSessionContext::SetIsShareAvailable(bool value) {
    // The new value is stored before listeners run, and only a change is announced: false to true
    // dispatches true, true to true nothing.
    if (std::exchange(isShareAvailable, value) != value) IsShareAvailableChanged.Dispatch(value);
}

bool SpPostSessionContext::IsSharingEnabled() const {
    return RCValue::EnableSharingCakeResult().As<RCBoolValue>()->Value();
}

void SpPostSessionWindow::Reflect(TypeBuilder<SpPostSessionWindow>& type) {
    using Self = SpPostSessionWindow;
    type.Base<WindowLoadable>().Field("shareRewardBaseRootVisualizer", &Self::shareRewardBaseRootVisualizer).Required();
    type.Field("nextButton", &Self::nextButton).Required().Field("replayButton", &Self::replayButton).Required();
    type.Field("menuButton", &Self::menuButton).Required().Field("shareButton", &Self::shareButton).Required();
    type.Field("choices", &Self::choices).Required();
}

void SpPostSessionWindow::OnCreate() {
    nextButton->OnClick().Subscribe(Relay(&SpPostSessionContext::NextClicked));
    replayButton->OnClick().Subscribe(Relay(&SpPostSessionContext::ReplayClicked));
    menuButton->OnClick().Subscribe(Relay(&SpPostSessionContext::MenuClicked));
    shareButton->OnClick().Subscribe({this, &SpPostSessionWindow::OnShareClicked});
}

void SpPostSessionWindow::OnWindowShow() {
    shareButton->Owner()->SetActive(Context()->IsSharingEnabled());
    shareButton->ToggleEnabled(Context()->IsShareAvailable());
    // The call above covers the present state, this the later changes.
    shareAvailability = Context()->IsShareAvailableChanged += {shareButton, &PrettyButton::ToggleEnabled};

    const Ref<ISinglePlayerReward> reward =
        Challenge()->HasCakeConfig() ? Challenge()->GetCakeConfig()->ShareReward() : nullptr;
    shareRewardBaseRootVisualizer->Owner()->SetActive(reward && Context()->IsSharingEnabled());
    if (reward) shareRewardBaseRootVisualizer->Populate(reward);
    // It starts a frame later, when the window's own dialogue controller is ready for it.
    if (const Ref<DialogueConfig> outro = Challenge()->TryGetOutro()) {
        choices->SetAlpha(0);
        // Alpha alone would leave the invisible buttons clickable.
        choices->interactable = choices->blocksRaycasts = false;
        Routine::StopAndStart(outroRoutine, TellOutro(outro), this);
    } else {
        ShowChoices(true);
    }
}

// Takes the reference by value, so the coroutine keeps the config alive while it is suspended.
Steps SpPostSessionWindow::TellOutro(Ref<DialogueConfig> outro) {
    co_yield outro->TriggerAndWaitForCompletionEnumerator();
    ShowChoices(false);
}

void SpPostSessionWindow::ShowChoices(bool atOnce) {
    // A fade still running would go on overwriting the alpha set below.
    Tweens::Kill(choices);
    choices->interactable = choices->blocksRaycasts = true;
    if (atOnce) return choices->SetAlpha(1);
    Tweens::Property(choices, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 1, ChoicesFadeSeconds);
}

void SpPostSessionWindow::OnWindowHide() {
    // Stopped before ShowChoices, so the outro can't start a fade after the window has hidden; the
    // choices are left fully visible.
    Routine::StopAndClear(outroRoutine);
    ShowChoices(true);
    shareRewardBaseRootVisualizer->Clear();
    shareAvailability.Reset();
}

void SpPostSessionWindow::OnShareClicked() {
    Context()->ShareClicked.Dispatch();
    if (const Ref<DialogueConfig> dialogue = Challenge()->TryGetShare()) dialogue->Trigger();
}

}
