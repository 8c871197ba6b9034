/*
 * Shows the connected players' cakes and three buttons, and passes each press to the context,
 * where the post-session state listens. Each showing starts a chain: a delay, then the header's
 * timeline, whose pause starts the countdown, whose end locks the buttons and tells the context.
 * The bound flag lets presses through only between a show and the next hide. Hiding breaks the
 * chain at whatever point it has reached, so the next showing starts afresh.
 */
#include "game/multiplayer/postsession/MpPostSessionWindow.h"

#include "app/cloud/RCValue.h"
#include "engine/ui/graphics/UiImage.h"
#include "framework/core/scenes/SpriteExtensions.h"
#include "game/Svc.h"
#include "game/hud/ingame/UiTimer.h"
#include "game/ui/animation/PlayPauseResumeTimeline.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/lists/PlayerVisualizers.h"
#include "net/INetworkSystem.h"
#include "presentation/snapshots/CakeSnapshotCache.h"

namespace Corvane::Project {

// Listeners hear changes only: setting true twice in a row dispatches once.
void MpPostSessionContext::SetInteractionEnabled(bool value) {
    if (std::exchange(interactionEnabled, value) != value) InteractionEnabledChanged.Dispatch(value);
}

bool MpPostSessionContext::IsSharingEnabled() const {
    return RCValue::EnableSharingCakeResult().As<RCBoolValue>()->Value();
}

void MpPostSessionWindow::Reflect(TypeBuilder<MpPostSessionWindow>& type) {
    using Self = MpPostSessionWindow;
    type.Base<WindowLoadable>().Field("playAgainButton", &Self::playAgainButton).Required();
    type.Field("mainMenuButton", &Self::mainMenuButton).Required().Field("shareButton", &Self::shareButton).Required();
    type.Field("uiTimerHolder", &Self::uiTimerHolder).Required();
    type.Field("playerListVisualizerHolder", &Self::playerListVisualizerHolder).Required();
    type.Field("hostDecisionHeaderTimeline", &Self::hostDecisionHeaderTimeline).Required();
}

void MpPostSessionWindow::OnCreate() {
    uiTimer = uiTimerHolder->GetComponent<IUiTimer>();
    uiTimer->SetSeconds(DECISION_TIME);
    playerListGui = playerListVisualizerHolder->GetComponent<IPlayerListGui>();
    paused = hostDecisionHeaderTimeline->PausedEvent += {this, &MpPostSessionWindow::OnHeaderPaused};
    // Subscribed once for the window's life, hence the check of bound at every press.
    playAgainButton->OnClick().Subscribe({this, [this] {
                                              if (bound) Context()->DispatchPlayAgain();
                                          }});
    mainMenuButton->OnClick().Subscribe({this, [this] {
                                             if (bound) Context()->DispatchStopPlaying();
                                         }});
    shareButton->OnClick().Subscribe({this, [this] {
                                          if (bound) Context()->DispatchShareClick();
                                      }});
}

void MpPostSessionWindow::OnDestroy() {
    paused.Reset();
}

void MpPostSessionWindow::OnWindowShow() {
    // The rows of the previous game would otherwise stay in the list.
    playerListGui->Clear();
    if (const auto lobby = Svc::NetworkSystem() ? Svc::NetworkSystem()->CurrentLobby() : nullptr) {
        for (const auto& player : lobby->ConnectedPlayers()) playerListGui->Add(player);
    }
    // The window is made once and shown after every game: each showing has its whole minute and timer.
    hostDecisionHeaderTimeline->RewindAndStop();
    uiTimer->SetSeconds(DECISION_TIME);
    bound = true;
    shareButton->Owner()->SetActive(Context()->IsSharingEnabled());
    // The event reports later changes only, so the present value is applied by hand.
    ToggleButtons(Context()->InteractionEnabled());
    interactionEnabledChanged = Context()->InteractionEnabledChanged += {this, &MpPostSessionWindow::ToggleButtons};
    Routine::StopAndStart(countdownDelayRoutine, CountdownDelay(), this);
}

void MpPostSessionWindow::ToggleButtons(bool enabled) {
    for (const auto& button : {playAgainButton, mainMenuButton, shareButton}) button->ToggleEnabled(enabled);
}

// With a delay of 60 seconds and a countdown of 30, a player has 90 seconds, plus the time the
// header takes to reach its pause.
Steps MpPostSessionWindow::CountdownDelay() {
    co_yield WaitForSeconds(COUNTDOWN_DELAY_TIME);
    hostDecisionHeaderTimeline->Play();
}

void MpPostSessionWindow::OnHeaderPaused() {
    uiTimer->StartCountdown({this, &MpPostSessionWindow::OnDecisionTimeUp});
}

void MpPostSessionWindow::OnDecisionTimeUp() {
    // Locks the buttons directly, without waiting for the context's value to change.
    ToggleButtons(false);
    if (bound && Context()) Context()->DispatchDecisionTimeUp();
}

void MpPostSessionWindow::OnWindowHide() {
    // The context outlives the showing, so its changes must stop reaching a hidden window.
    interactionEnabledChanged.Reset();
    bound = false;
    // Lets the paused header play on while the window hides; OnWindowHidden then stops it.
    hostDecisionHeaderTimeline->Resume();
    Routine::StopAndClear(countdownDelayRoutine);
    // A countdown left running could report the end of the time after the choice was made.
    uiTimer->StopCountdown();
}

void MpPostSessionWindow::OnWindowHidden() {
    hostDecisionHeaderTimeline->StopInstantly();
}

void PlayerCakeVisualizer::Reflect(TypeBuilder<PlayerCakeVisualizer>& type) {
    type.Base<Component>().Field("cakeSnapShot", &PlayerCakeVisualizer::cakeSnapShot).Shorthand().Required();
}

void PlayerCakeVisualizer::OnDisplay() {
    Ref<Texture> picture;
    if (!Data() || !CakeSnapshotCache::TryGetValue(Data(), picture)) return;
    // A sprite is made only for a new picture; displaying the same one again reuses the cached
    // sprite.
    if (picture != currentlyDisplayedTexture) {
        currentlyDisplayedTexture = picture;
        cachedSprite = ToSprite(picture);
    }
    cakeSnapShot->SetSprite(cachedSprite);
}

}
