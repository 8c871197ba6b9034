/*
 * Runs the end of a multiplayer game: entering clears what the finished game left, subscribes to
 * the window's context and to the other players, and opens the window. Playing again, stopping, a
 * notification and running out of time share transitionRoutine, so that one blocks or replaces
 * another. Two members steer them: onTheWayOut silences notifications once a road out has begun,
 * and an engaged cts means that a question is open, so a notification is queued instead. Ask
 * leaves its reply in answer for the calling routine. Leaving the state stops both routines and
 * calls off an open question.
 */
#include "game/multiplayer/postsession/MpPostSessionState.h"

#include "app/reports/AnalyticsEvents.h"
#include "engine/render/Texture.h"
#include "game/flow/CleanUpUtilities.h"
#include "game/flow/FlowSteps.h"
#include "game/minigames/core/sequence/MiniGameSequenceRepository.h"
#include "game/minigames/core/session/FtueFlagsManager.h"
#include "game/minigames/core/session/GameController.h"
#include "game/multiplayer/postsession/MpPostSessionWindow.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/ui/lists/PlayerVisualizers.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "game/ui/messages/SharedFileMessage.h"
#include "presentation/snapshots/CakeSnapshotCache.h"

namespace Corvane::Project {

MpPostSessionState::MpPostSessionState() : context(std::make_shared<MpPostSessionContext>()) {}

// Works without a network too: then only the flag, the session and the sequence repository are
// dealt with.
void MpPostSessionState::ForgetFinishedGame(const Ref<INetworkSystem>& network) {
    FtueFlagsManager::SetFlag(FtueFlagsManager::FREEFORM_MODE_UNLOCKED_PREFS_KEY);
    Svc::MultiplayerSessionTracker()->FinishSession();
    if (network) network->ClearCache();
    if (const auto me = network ? network->LocalPlayer() : nullptr) me->ClearSequence();
    // And every other player's copy of the finished cake, which the next game must not take for its own.
    if (const auto lobby = network ? network->CurrentLobby() : nullptr) {
        for (const auto& player : lobby->KnownPlayers()) {
            if (!player->IsMine()) player->ClearSequence();
        }
    }
    MiniGameSequenceRepository::Clear();
}

// The forgetting comes before the disconnect check, so it happens even when the rest of the set-up
// is skipped.
void MpPostSessionState::EnterState(GameStates previousState) {
    NetworkedGameState::EnterState(previousState);
    onTheWayOut = false;
    queuedConfig = nullptr;
    queuedPlayer = nullptr;
    ForgetFinishedGame(NetworkSystem());
    // Whoever is still deciding here is not ready for the next game, also after a game of two, which has no results
    // to clear it: a lobby that another player comes back to first shows this one as still on the way.
    if (const auto me = NetworkSystem() ? NetworkSystem()->LocalPlayer() : nullptr) me->MarkNotReady();
    // The disconnect's own question and clean-up take over.
    if (IsProcessingDisconnect()) return;
    // Kept in a member of its own, unlike the listeners below, so that it can be ended before the
    // state is left.
    notifyNewChallengeSubscription =
        NetworkSystem()->Subscribe<NotifyNewChallengeEvent>({this, &MpPostSessionState::OnNotifyNewChallenge});
    if (const auto lobby = NetworkSystem()->CurrentLobby())
        Listen(lobby->PlayerLeft, {this, &MpPostSessionState::OnPlayerLeft});
    Listen(context->PlayAgain, {this, &MpPostSessionState::OnPlayAgain});
    Listen(context->StopPlaying, {this, &MpPostSessionState::OnStopPlaying});
    Listen(context->ShareClick, {this, &MpPostSessionState::OnShareClick});
    Listen(context->DecisionTimeUp, {this, &MpPostSessionState::OnDecisionTimeUp});
    // Set before the window opens, because the window reads this value when it is shown.
    context->SetInteractionEnabled(true);
    sharedCakeResult = false;
    showWindowRoutine = Run(ShowWindow());
}

// Opens the window, then checks whether anybody is left to play with. With two connected players
// it ends there and the window waits for a choice; with one, or without a lobby, it disconnects,
// says so and goes to the menu.
Steps MpPostSessionState::ShowWindow() {
    Svc::Window()->Open(WindowID::Background());
    Svc::Window()->Close(WindowID::Loading());
    Svc::Window()->Open(WindowID::MpPostSession(), context);
    const auto lobby = NetworkSystem()->CurrentLobby();
    if (lobby && lobby->ConnectedPlayers().size() > 1) co_return;
    // From here Notify drops whatever arrives, so no question can cut into the messages below.
    onTheWayOut = true;
    StopListeningToNotifications();
    co_yield Ignoring(NetworkSystem()->DisconnectAsync(), "nobody is left to play with, whatever the service answers");
    co_yield Tell(GenericMessageConfig::MpNoPlayersLeft());
    co_yield CleanUpUtilities::CleanUpEnumerator(true);
    co_yield LoadScene(SceneConfig::MainMenu());
    TransitionTo(GameStates::MainMenu);
}

void MpPostSessionState::StopListeningToNotifications() {
    notifyNewChallengeSubscription.Reset();
}

Steps MpPostSessionState::GoToMainMenu() {
    onTheWayOut = true;
    StopListeningToNotifications();
    co_yield ShowLoading();
    co_yield LoadScene(SceneConfig::MainMenu());
    TransitionTo(GameStates::MainMenu);
}

// The lobby uses the main menu's scene as well; only the state entered afterwards differs.
Steps MpPostSessionState::GoToLobby() {
    onTheWayOut = true;
    // PlayAgain leaves the buttons enabled until it gets here.
    context->SetInteractionEnabled(false);
    StopListeningToNotifications();
    co_yield ShowLoading();
    co_yield LoadScene(SceneConfig::MainMenu());
    TransitionTo(GameStates::MpLobby);
}

// The caller must have engaged cts, which is read here without a check. The reply goes into a
// member because these steps hand no value back to the routine that yields them.
Steps MpPostSessionState::Ask(std::shared_ptr<GenericMessageContext> message) {
    answer = nullptr;
    const auto response = message->WaitForResponse(true, cts->Token());
    co_yield response;
    answer = cts->IsCancellationRequested() ? nullptr : response->SelectedMessageButtonConfig();
}

void MpPostSessionState::OnPlayAgain() {
    // The buttons may still be enabled while a road out is under way, so a second press is dropped
    // here.
    if (transitionRoutine.Running()) return;
    transitionRoutine = Run(PlayAgain());
}

Steps MpPostSessionState::PlayAgain() {
    onTheWayOut = true;
    StopListeningToNotifications();
    // Sent before the session is unloaded, so the others hear of the new challenge without waiting
    // for this device.
    NetworkSystem()
        ->SendEvent(NotifyNewChallengeEvent(NetworkSystem()->LocalPlayer()))
        .WarnIfFailed("Asking for a new challenge");
    co_yield Svc::GameController()->UnloadAndStopCurrentSession();
    co_yield GoToLobby();
}

void MpPostSessionState::OnBackButtonClick() {
    // The back button counts as the stop button, and is locked together with it.
    if (context->InteractionEnabled()) OnStopPlaying();
}

void MpPostSessionState::OnStopPlaying() {
    if (transitionRoutine.Running()) return;
    transitionRoutine = Run(StopPlaying());
}

// The buttons stay enabled behind this question, since declining returns to the same window; the
// check in OnStopPlaying keeps a second question from opening.
Steps MpPostSessionState::StopPlaying() {
    // Marks a question as open: until the reset below, Notify queues instead of showing.
    cts.emplace();
    co_yield Ask(GenericMessageConfig::MpStopPlaying()->GetMessageContext());
    // The question was called off, and whoever did that decides what comes next.
    if (!cts || cts->IsCancellationRequested()) co_return;
    cts.reset();
    if (answer == GenericMessageButtonConfig::YesIconLogout()) {
        onTheWayOut = true;
        context->SetInteractionEnabled(false);
        co_yield Ignoring(NetworkSystem()->DisconnectAsync(), "the player stops playing, whatever the service answers");
        co_yield Svc::GameController()->UnloadAndStopCurrentSession();
        co_yield GoToMainMenu();
        co_return;
    }
    // Declined: a notification that came meanwhile is shown now.
    if (queuedConfig) {
        // Not stored in transitionRoutine, which still holds the routine running here. The
        // exchanges empty the queue, so the notification is shown once.
        Run(ShowQueuedNotification(std::exchange(queuedConfig, nullptr), std::exchange(queuedPlayer, nullptr)));
    }
}

Steps MpPostSessionState::ShowQueuedNotification(Ref<GenericMessageConfig> message, std::shared_ptr<IPlayer> player) {
    // Once the question's routine has ended, so that the notification's takes its place.
    co_yield NextFrame;
    Notify(message, player);
}

void MpPostSessionState::OnNotifyNewChallenge(const NotifyNewChallengeEvent&) {
    // Whoever the message names, it is its sender who wants to play again.
    const auto sender = NetworkSystem()->CurrentEventSender();
    const auto lobby = NetworkSystem()->CurrentLobby();
    const auto player = sender && lobby ? lobby->GetPlayer(sender->guid) : nullptr;
    // Ignores an event without a known sender, and this device's own: the local simulation, for
    // one, delivers events back to the device that sent them.
    if (!player || player->IsMine()) return;
    Notify(GenericMessageConfig::MpNewChallenge(), player);
}

void MpPostSessionState::OnPlayerLeft(std::shared_ptr<IPlayer> player) {
    // Heard until the state is left: while a question is open it waits for it, as any notification does.
    Notify(GenericMessageConfig::MpOtherPlayerQuit(), player);
}

// Shows a notification now, queues it behind an open question, or drops it when a road out has
// begun.
void MpPostSessionState::Notify(Ref<GenericMessageConfig> message, std::shared_ptr<IPlayer> player) {
    if (onTheWayOut) return;
    // One challenge is enough: later ones go unheard, even while this notification is only queued.
    // Players leaving are still heard.
    StopListeningToNotifications();
    if (cts) {
        // There is room for one. If a challenge is waiting and then a player leaves, the message
        // about the leaving replaces it.
        queuedConfig = message;
        queuedPlayer = player;
        return;
    }
    Routine::StopAndClear(transitionRoutine);
    transitionRoutine = Run(ShowNotification(message, player));
}

Steps MpPostSessionState::ShowNotification(Ref<GenericMessageConfig> message, std::shared_ptr<IPlayer> player) {
    // Not enabled again in this routine, because either answer leads out of the state.
    context->SetInteractionEnabled(false);
    cts.emplace();
    const auto question = message->GetMessageContext();
    question->FormatMessageText(player ? ShownName(*player) : std::string());
    co_yield Ask(question);
    if (!cts || cts->IsCancellationRequested()) co_return;
    cts.reset();
    if (answer == GenericMessageButtonConfig::LetsPlayIconPlay()) {
        co_yield GoToLobby();
        co_return;
    }
    // Any answer other than the play button means the menu, and the room is left first.
    onTheWayOut = true;
    co_yield Ignoring(NetworkSystem()->DisconnectAsync(), "the player goes to the menu, whatever the service answers");
    co_yield GoToMainMenu();
}

void MpPostSessionState::OnDecisionTimeUp() {
    // Running out of time overrides a transition already running, whereas the buttons give way to
    // one.
    Routine::StopAndClear(transitionRoutine);
    transitionRoutine = Run(NoDecision());
}

Steps MpPostSessionState::NoDecision() {
    onTheWayOut = true;
    StopListeningToNotifications();
    context->SetInteractionEnabled(false);
    // Calls off an open question. The loop below then waits until its popup is back in its initial
    // state, so that the closing message does not run into it.
    if (cts) cts->Cancel();
    cts.reset();
    // A message that could not be made has nothing to wait for.
    const Ref<Window> message = Svc::Window()->GetWindow(WindowID::GenericMessagePopup());
    while (message && message->State() > WindowState::Initial) co_yield NextFrame;
    co_yield Ignoring(NetworkSystem()->DisconnectAsync(), "the host did not decide, whatever the service answers");
    co_yield Tell(GenericMessageConfig::MpHostNoDecision());
    co_yield CleanUpUtilities::CleanUpEnumerator(true);
    co_yield LoadScene(SceneConfig::MainMenu());
    TransitionTo(GameStates::MainMenu);
}

// Without a picture an error message is shown and the buttons stay as they are. Otherwise they are
// locked until OnShareDone.
void MpPostSessionState::OnShareClick() {
    const Ref<Texture> picture = CakeSnapshotCache::ShareCakeResultSnapshot();
    if (!picture) {
        GenericMessageConfig::SharingError()->GetMessageContext()->WaitForResponse();
        return;
    }
    context->SetInteractionEnabled(false);
    Share({.fileName = "Image.png", .fileContents = picture->ToImage().EncodePng()},
          WhileCurrent<ShareResult, const std::string&>({this, &MpPostSessionState::OnShareDone}));
}

void MpPostSessionState::OnShareDone(ShareResult result, const std::string& target) {
    // Comes before the result is looked at, so a cancelled or failed share unlocks the buttons
    // too.
    context->SetInteractionEnabled(true);
    if (result != ShareResult::Shared) return;
    TellWhereTheShareWent();
    // Sent once per visit: the first share finds false and reports, a second finds true and does
    // not. EnterState sets it back.
    if (!std::exchange(sharedCakeResult, true)) AnalyticsEvents::Mission::ResultShared::Send(target);
}

void MpPostSessionState::ExitState(GameStates nextState) {
    NetworkedWithMpDeepLinkConfirmationGameState::ExitState(nextState);
    StopListeningToNotifications();
    // The routines are stopped before the cancellation, so that none of them goes on with a
    // called-off question.
    Routine::StopAndClear(showWindowRoutine);
    Routine::StopAndClear(transitionRoutine);
    if (cts) cts->Cancel();
    cts.reset();
    // Destroyed while the cache still refers to it; clearing the cache first would lose the
    // picture to destroy.
    Destroy(CakeSnapshotCache::ShareCakeResultSnapshot());
    CakeSnapshotCache::SetShareCakeResultSnapshot(nullptr);
    Svc::Window()->Close(WindowID::MpPostSession());
    Svc::Window()->Close(WindowID::Background());
}

}
