/*
 * Implements the windows that players see while they wait between steps, and the row visualizers
 * that mark who is ready. Each window works from a context object: the state dispatches an event
 * on the context, and the window, subscribed from show to hide, updates its list or text. The
 * contexts know nothing of the windows.
 */
#include "game/multiplayer/steps/StepScreens.h"

#include "engine/animation/animator/Animator.h"
#include "engine/text/Localization.h"
#include "game/Svc.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "game/ui/lists/PlayerVisualizers.h"
#include "game/ui/text/StyledText.h"

namespace Corvane::Project {

void WaitingRoomContext::DispatchPlayerFinishedPlaying(const std::shared_ptr<IPlayer>& player) {
    // Removed before the event goes out, so that a listener reading PlayersStillPlaying no longer
    // finds the player. Someone not on the list changes nothing there, but is still announced.
    std::erase(playersStillPlaying, player);
    PlayerFinishedPlaying.Dispatch(player);
}

void MpWaitingRoomWindow::Reflect(TypeBuilder<MpWaitingRoomWindow>& type) {
    type.Base<WindowLoadable>();
}

void MpWaitingRoomWindow::OnCreate() {
    playerListGui = GetComponentInChildren<IPlayerListGui>(Inactive::Include);
    if (!playerListGui) Log::Error("MpWaitingRoomWindow has no player list");
}

void MpWaitingRoomWindow::OnWindowShow() {
    // Hiding leaves the rows in place, so without this a second showing would list everybody
    // twice.
    playerListGui->Clear();
    for (const auto& player : Context()->GetPlayers()) playerListGui->Add(player);
    playerFinishedPlaying = Context()->PlayerFinishedPlaying += {this, &MpWaitingRoomWindow::OnPlayerFinishedPlaying};
}

void MpWaitingRoomWindow::OnWindowHide() {
    playerFinishedPlaying.Reset();
}

void MpWaitingRoomWindow::OnPlayerFinishedPlaying(std::shared_ptr<IPlayer>) {
    // Who finished does not matter: the list is told to display itself, and
    // WaitingRoomPlayerReadyVisualizer asks the tracker about its own player.
    playerListGui->Display();
}

void WaitingRoomPlayerReadyVisualizer::Reflect(TypeBuilder<WaitingRoomPlayerReadyVisualizer>& type) {
    using Self = WaitingRoomPlayerReadyVisualizer;
    type.Base<Component>().Field("checkMark", &Self::checkMark).Required();
    type.Field("ovenAnimator", &Self::ovenAnimator).Required().Field("openTrigger", &Self::openTrigger);
}

bool WaitingRoomPlayerReadyVisualizer::IsReady(const IPlayer& player, const IMultiplayerStateTracker& tracker) {
    return !player.IsReconnecting() && tracker.IsInState(player, GameStates::MpWaitingRoom);
}

void WaitingRoomPlayerReadyVisualizer::OnDisplay() {
    const Ref<IMultiplayerStateTracker> tracker = Svc::MultiplayerStateTracker();
    // A row without a player, or a missing tracker, counts as not ready. Both visuals are set
    // either way, so a row given to another player loses the old mark.
    const bool ready = Data() && tracker && IsReady(*Data(), *tracker);
    checkMark->SetActive(ready);
    ovenAnimator->SetBool(openTrigger, ready);
}

void MpAllowReconnectWindow::Reflect(TypeBuilder<MpAllowReconnectWindow>& type) {
    type.Base<WindowLoadable>();
}

void MpReconnectContext::DispatchStatusChanged(const std::string& localizationKey) {
    // Translated here, so listeners receive finished text and not a key.
    StatusChanged.Dispatch(Localization::Translate(localizationKey));
}

void MpReconnectWindow::Reflect(TypeBuilder<MpReconnectWindow>& type) {
    type.Base<WindowLoadable>().Field("statusText", &MpReconnectWindow::statusText).Required();
}

void MpReconnectWindow::OnWindowShow() {
    statusChanged = Context()->StatusChanged += {this, &MpReconnectWindow::OnStatusChanged};
}

void MpReconnectWindow::OnWindowHide() {
    statusChanged.Reset();
}

void MpReconnectWindow::OnStatusChanged(const std::string& status) {
    statusText->SetLiteralText(status);
}

void MpPostGameWindow::Reflect(TypeBuilder<MpPostGameWindow>& type) {
    type.Base<WindowLoadable>();
}

void MpPostGameWindow::OnCreate() {
    playerListGui = GetComponentInChildren<IPlayerListGui>(Inactive::Include);
}

void MpPostGameWindow::OnWindowShow(const AnyObject& context) {
    postGameContext = context.Is<PostGameContext>() ? context.Cast<PostGameContext>() : nullptr;
    // Any other context leaves the window without rows or a subscription.
    if (!postGameContext) return Log::Error("Window requires a PostGameContext!");
    for (const auto& player : postGameContext->PlayersInMiniGame) playerListGui->Add(player);
    playerFinishedMiniGame = postGameContext->PlayerFinishedMiniGame +=
        {this, &MpPostGameWindow::OnPlayerFinishedMiniGame};
}

void MpPostGameWindow::OnWindowHide() {
    // Emptied on hiding, because showing only adds rows.
    playerListGui->Clear();
    playerFinishedMiniGame.Reset();
    postGameContext = nullptr;
}

void MpPostGameWindow::OnPlayerFinishedMiniGame(std::shared_ptr<IPlayer> player) {
    // The row goes away here, while in the waiting room finished players stay listed.
    playerListGui->Remove(player);
}

}
