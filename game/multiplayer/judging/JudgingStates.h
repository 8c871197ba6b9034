#pragma once

#include "engine/core/DateTime.h"
#include "game/multiplayer/NetworkedWithMpDeepLinkConfirmationGameState.h"
#include "game/multiplayer/session/StateTransitionTimeout.h"

#include <memory>

namespace Corvane::Project {

class MpResultsContext;
class VoteContext;
class IVote;

/// The medals: the ballot goes out once, when the player confirms it or, empty, when the voting time is up.
class MpVoteState final : public NetworkedWithMpDeepLinkConfirmationGameState {
public:
    MpVoteState();
    /// When this device last began to vote.
    static DateTime TimeEntered();

private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    bool AllowReconnect() const override { return false; }

    Steps TimeOut();
    void OnFinishedVoting(const std::vector<std::shared_ptr<IVote>>& votes);
    Steps NoPlayersLeft();

    std::shared_ptr<VoteContext> context;
    Routine timeOutRoutine;
    bool sent = false;
};

/// Waits for every connected player's ballot; whoever has none when the time is up is put out of the room, and so,
/// after one more wait, is whoever is still not ready. The host then moves everybody to the results, or, if it left
/// first, the next host does.
class MpCountVotesState final : public NetworkedWithMpDeepLinkConfirmationGameState {
private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    bool AllowReconnect() const override { return false; }
    void OnAllPlayersReadyInState() override;
    void OnHostSwitched(std::shared_ptr<IPlayer> host);

    Steps WaitForVotes();
    Steps TimeOut(TimeSpan wait);

    Routine waitRoutine, timeOutRoutine;
    std::unique_ptr<StateTransitionTimeout> readyTimeout;
    bool allReady = false;
};

/// The winner's cake and the ranking; each player goes on to the post-session by himself.
class MpResultsState final : public NetworkedWithMpDeepLinkConfirmationGameState {
private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    bool AllowReconnect() const override { return false; }

    Steps Show();
    Steps NoPlayersLeft();
    Steps Continue();
    void OnNotifyNewChallenge(const NotifyNewChallengeEvent& event);
    Steps AnswerNewChallenge(std::shared_ptr<IPlayer> player);
    Steps UnloadScenes();

    std::shared_ptr<MpResultsContext> context;
    Subscription newChallengeSubscription;
};

}
