/*
 * Carries the players from voting to the results of a multiplayer session in three states. The
 * first collects one ballot and sends it, the second waits until the ballots are in and the
 * players are ready, putting out those who hold the others up, and the third works out the ranking
 * and shows the winner's cake. The time of entering the vote is shared through a file-level
 * variable, so that the count can grant what is left of the voting time. Each state checks for a
 * disconnect in progress before it subscribes or starts its routines, and closes its window on
 * exit.
 */
#include "game/multiplayer/judging/JudgingStates.h"

#include "app/config/GlobalConfiguration.h"
#include "app/scenes/SceneConfig.h"
#include "engine/core/Time.h"
#include "game/Svc.h"
#include "game/flow/CleanUpUtilities.h"
#include "game/flow/FlowSteps.h"
#include "game/minigames/core/sequence/MiniGameSequenceRepository.h"
#include "game/minigames/core/session/GameController.h"
#include "game/multiplayer/judging/results/MpResults.h"
#include "game/multiplayer/judging/voting/MpVoteWindow.h"
#include "game/multiplayer/judging/voting/Votes.h"
#include "game/multiplayer/postsession/MpPostSessionState.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "game/ui/lists/PlayerVisualizers.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "game/ui/messages/GenericMessageContext.h"

namespace Corvane::Project {
namespace {

DateTime timeEntered;

// Zero without a network or a room, so the callers' test for at most one covers both those cases
// and a player left alone.
size_t ConnectedCount(const Ref<INetworkSystem>& network) {
    const auto lobby = network ? network->CurrentLobby() : nullptr;
    return lobby ? lobby->ConnectedPlayers().size() : 0;
}

}

MpVoteState::MpVoteState() : context(std::make_shared<VoteContext>()) {}

DateTime MpVoteState::TimeEntered() {
    return timeEntered;
}

void MpVoteState::EnterState(GameStates previousState) {
    NetworkedWithMpDeepLinkConfirmationGameState::EnterState(previousState);
    timeEntered = DateTime::UtcNow();
    // Cleared for each visit, since a flag left set by an earlier one would swallow the next
    // ballot.
    sent = false;
    Svc::Window()->Open(WindowID::Background());
    Svc::Window()->Open(WindowID::MpVote(), context);
    if (IsProcessingDisconnect()) return;
    // Leaves before listening or starting the clock, so no ballot is sent from a room with nobody
    // else in it.
    if (ConnectedCount(NetworkSystem()) <= 1) return Leave(NoPlayersLeft());
    Listen(context->FinishedVoting, {this, &MpVoteState::OnFinishedVoting});
    timeOutRoutine = Run(TimeOut());
}

void MpVoteState::ExitState(GameStates nextState) {
    NetworkedWithMpDeepLinkConfirmationGameState::ExitState(nextState);
    Svc::Window()->Close(WindowID::MpVote());
    Routine::StopAndClear(timeOutRoutine);
}

Steps MpVoteState::TimeOut() {
    const float deadline = Time::UnscaledNow() + float(GlobalConfiguration::Instance()->VotingDuration().Seconds());
    while (Time::UnscaledNow() < deadline) co_yield NextFrame;
    OnFinishedVoting({});
}

void MpVoteState::OnFinishedVoting(const VoteList& votes) {
    // One ballot a visit: the player's, or the empty one of the time-out.
    if (std::exchange(sent, true)) return;
    Routine::StopAndClear(timeOutRoutine);
    // An empty ballot is sent as well, not skipped: the count puts out players for whom no entry
    // has come in.
    Svc::MultiplayerVoteTracker()->SendVotes(votes);
    GoOn(GameStates::MpCountVotes);
}

Steps MpVoteState::NoPlayersLeft() {
    co_yield Tell(GenericMessageConfig::MpNoPlayersLeft());
    co_yield CleanUpUtilities::CleanUpEnumerator(true);
    co_yield LoadScene(SceneConfig::MainMenu());
    TransitionTo(GameStates::MainMenu);
}

void MpCountVotesState::EnterState(GameStates previousState) {
    NetworkedWithMpDeepLinkConfirmationGameState::EnterState(previousState);
    // A flag left from an earlier count would let a change of host order the results too soon.
    allReady = false;
    if (IsProcessingDisconnect()) return;
    if (const auto lobby = NetworkSystem()->CurrentLobby())
        Listen(lobby->HostSwitched, {this, &MpCountVotesState::OnHostSwitched});
    waitRoutine = Run(WaitForVotes());
    const GlobalConfiguration& config = *GlobalConfiguration::Instance();
    // What remains of the vote for those still choosing. With a duration of 60 seconds and an
    // entry 20 seconds ago, 40 are left; with an entry 70 seconds ago it comes to -10, which the
    // max below turns into 0, so the wait is never shorter than VotingTimeout.
    const TimeSpan votingLeft = TimeSpan(config.VotingDuration()) - (DateTime::UtcNow() - MpVoteState::TimeEntered());
    timeOutRoutine = Run(TimeOut(TimeSpan(config.VotingTimeout()) + std::max(votingLeft, TimeSpan::FromSeconds(0))));
}

void MpCountVotesState::ExitState(GameStates nextState) {
    NetworkedWithMpDeepLinkConfirmationGameState::ExitState(nextState);
    Routine::StopAndClear(waitRoutine);
    Routine::StopAndClear(timeOutRoutine);
    readyTimeout.reset();
    Svc::Window()->Close(WindowID::GenericMessagePopup());
}

Steps MpCountVotesState::WaitForVotes() {
    const auto message = GenericMessageConfig::MpCountVotes()->GetMessageContext();
    co_yield Svc::Window()->OpenAndWaitForShow(WindowID::GenericMessagePopup(), message);
    co_yield Svc::MultiplayerVoteTracker()->WaitUntilAllVotesAreIn();
    // Reached only when the ballots are in, so a player's readiness tells the others that this
    // device has them all.
    NotifyReady();
}

Steps MpCountVotesState::TimeOut(TimeSpan wait) {
    // On the engine's clock, which is the wall clock except in a test.
    const DateTime deadline = DateTime::UtcNow() + wait;
    while (DateTime::UtcNow() < deadline) co_yield NextFrame;
    // Those whose ballot never came are put out first: the others cannot be ready before they are gone.
    const auto lobby = NetworkSystem()->CurrentLobby();
    if (!lobby) co_return;
    const auto& ballots = Svc::MultiplayerVoteTracker()->GetVotes();
    for (const std::shared_ptr<IPlayer>& player : lobby->ConnectedPlayers()) {
        const bool voted = std::ranges::any_of(
            ballots, [&](const auto& entry) { return entry.first->GetGuid() == player->GetGuid(); });
        // This player is passed over even without a ballot of their own, so no device puts itself
        // out here.
        if (!voted && !player->IsMine()) NetworkSystem()->KickPlayer(player);
    }
    // Once the ballots of those left are in, whoever is still not ready after the count's own wait once more is
    // stuck, and put out too.
    while (!Svc::MultiplayerVoteTracker()->AllVotesAreIn()) co_yield NextFrame;
    readyTimeout =
        std::make_unique<StateTransitionTimeout>(NetworkSystem(), StateTracker(), GameStates::MpCountVotes, true);
    readyTimeout->Start(GlobalConfiguration::Instance()->VotingTimeout());
}

void MpCountVotesState::OnAllPlayersReadyInState() {
    // Set before the order goes out, so that a change of host from here on repeats it.
    allReady = true;
    // Both clocks stop here, or players could still be put out after everyone is ready.
    Routine::StopAndClear(timeOutRoutine);
    readyTimeout.reset();
    TransitionAllTo(GameStates::MpResults);
}

void MpCountVotesState::OnHostSwitched(std::shared_ptr<IPlayer>) {
    // A host who left between the count and its order leaves the order to the next one.
    if (allReady) TransitionAllTo(GameStates::MpResults);
}

void MpResultsState::EnterState(GameStates previousState) {
    context = std::make_shared<MpResultsContext>();
    // A plain pointer to a context that this state owns; ExitState has to clear it before letting
    // the context go, or it would dangle.
    SetCurrentResultsContext(context.get());
    NetworkedWithMpDeepLinkConfirmationGameState::EnterState(previousState);
    if (IsProcessingDisconnect()) return;
    newChallengeSubscription =
        NetworkSystem()->Subscribe<NotifyNewChallengeEvent>({this, &MpResultsState::OnNotifyNewChallenge});
    if (const auto me = NetworkSystem()->LocalPlayer()) me->MarkNotReady();
    Listen(context->ContinueClicked, {this, [this] { Leave(Continue()); }});
    Run(Show());
}

void MpResultsState::ExitState(GameStates nextState) {
    NetworkedWithMpDeepLinkConfirmationGameState::ExitState(nextState);
    newChallengeSubscription.Reset();
    Svc::Window()->Close(WindowID::MpResults());
    SetCurrentResultsContext(nullptr);
    context = nullptr;
}

Steps MpResultsState::Show() {
    co_yield LoadScene(SceneConfig::MpResults());
    co_yield LoadScene(SceneConfig::RevealSet());
    Svc::Window()->Close(WindowID::Background());
    // Counted after the scenes have loaded, since players may leave in the meantime.
    if (ConnectedCount(NetworkSystem()) <= 1) {
        Leave(NoPlayersLeft());
        co_return;
    }
    const Ref<IMultiplayerScoreManager> scores = Svc::MultiplayerScoreManager();
    scores->CalculateScores();
    context->SetHasMultipleTopScoringPlayers(scores->HasMultipleTopScoringPlayers());
    std::string ranking;
    for (const auto& player : scores->OrderedPlayers())
        ranking += fmt::format("{}{} {}", ranking.empty() ? "" : ", ", player->DisplayName(),
                               scores->GetScoreForPlayer(*player));
    Log::Info("[MP] Ranking: {}{}", ranking, scores->HasMultipleTopScoringPlayers() ? " (a tie at the top)" : "");
    // A winner who left may have sent no cake; the results show what there is.
    if (const auto winner = scores->TopScoringPlayer(); winner && winner->Sequence()) {
        context->DispatchInstantiateCake(winner->Sequence());
        context->DispatchInstantiateCameraSetup(winner->Sequence());
    }
    co_yield HideLoading();
    co_yield Svc::Window()->OpenAndWaitForShown(WindowID::MpResults(), context);
}

Steps MpResultsState::NoPlayersLeft() {
    // The room is left before the message is shown, unlike in the vote state, whose way out makes
    // no disconnect call of its own.
    co_yield Ignoring(NetworkSystem()->DisconnectAsync(), "nobody is left to play with, whatever the service answers");
    co_yield Tell(GenericMessageConfig::MpNoPlayersLeft());
    co_yield CleanUpUtilities::CleanUpEnumerator(true);
    co_yield LoadScene(SceneConfig::MainMenu());
    TransitionTo(GameStates::MainMenu);
}

Steps MpResultsState::UnloadScenes() {
    co_yield UnloadScene(SceneConfig::MpResults());
    co_yield UnloadScene(SceneConfig::RevealSet());
}

Steps MpResultsState::Continue() {
    co_yield Svc::Window()->CloseAndWaitForHidden(WindowID::MpResults());
    // The results window is gone and the loading screen up before the scenes are unloaded, so
    // their removal is not seen.
    co_yield ShowLoading();
    co_yield UnloadScenes();
    GoOn(GameStates::MpPostSession);
}

void MpResultsState::OnNotifyNewChallenge(const NotifyNewChallengeEvent& event) {
    const std::optional<EventSender> sender = NetworkSystem()->CurrentEventSender();
    const auto lobby = NetworkSystem()->CurrentLobby();
    const auto player = sender && lobby ? lobby->GetPlayer(sender->guid) : nullptr;
    if (!player || player->IsMine()) return;
    // One question a visit: later challenges are not answered once this one is taken up.
    newChallengeSubscription.Reset();
    Leave(AnswerNewChallenge(player));
}

// The shared pointer is taken by value, so it keeps the player alive until the routine has started
// and put the name into the question.
Steps MpResultsState::AnswerNewChallenge(std::shared_ptr<IPlayer> player) {
    const auto question = GenericMessageConfig::MpNewChallenge()->GetMessageContext();
    question->FormatMessageText(ShownName(*player));
    const auto answer = question->WaitForResponse();
    co_yield answer;
    co_yield ShowLoading();
    co_yield Svc::Window()->CloseAndWaitForHidden(WindowID::MpResults());
    co_yield UnloadScenes();
    // Only this button keeps the player in the room; any other answer falls through to the
    // clean-up and the main menu.
    if (answer->SelectedMessageButtonConfig() == GenericMessageButtonConfig::LetsPlayIconPlay()) {
        MpPostSessionState::ForgetFinishedGame(NetworkSystem());
        co_yield LoadScene(SceneConfig::MainMenu());
        TransitionTo(GameStates::MpLobby);
        // Closed after the transition, so the loading screen covers the change to the lobby.
        Svc::Window()->Close(WindowID::Loading());
        co_return;
    }
    co_yield CleanUpUtilities::CleanUpEnumerator(true);
    co_yield LoadScene(SceneConfig::MainMenu());
    TransitionTo(GameStates::MainMenu);
}

}
