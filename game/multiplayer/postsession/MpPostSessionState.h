#pragma once

#include "engine/core/tasks/Cancellation.h"
#include "engine/platform/ShareSheet.h"
#include "game/multiplayer/NetworkedWithMpDeepLinkConfirmationGameState.h"

namespace Corvane::Project {

class GenericMessageButtonConfig;
class GenericMessageConfig;
class GenericMessageContext;
class MpPostSessionContext;

/// The end of a multiplayer game on this device: every cake, and the choice of playing again (the others are asked to
/// follow), stopping or sharing the cake. Nobody deciding in time sends everybody to the menu.
class MpPostSessionState final : public NetworkedWithMpDeepLinkConfirmationGameState {
public:
    MpPostSessionState();

    /// What this device forgets of a finished game, so that none of it enters the next one; also for a player who
    /// follows a new challenge before reaching the post-session. Unlocks the free-form mode on the way.
    static void ForgetFinishedGame(const Ref<INetworkSystem>& network);

private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnBackButtonClick() override;
    bool AllowReconnect() const override { return false; }

    Steps ShowWindow();
    void OnPlayAgain();
    Steps PlayAgain();
    void OnStopPlaying();
    Steps StopPlaying();
    void OnNotifyNewChallenge(const NotifyNewChallengeEvent& event);
    void OnPlayerLeft(std::shared_ptr<IPlayer> player);
    void Notify(Ref<GenericMessageConfig> message, std::shared_ptr<IPlayer> player);
    Steps ShowQueuedNotification(Ref<GenericMessageConfig> message, std::shared_ptr<IPlayer> player);
    Steps ShowNotification(Ref<GenericMessageConfig> message, std::shared_ptr<IPlayer> player);
    void OnDecisionTimeUp();
    Steps NoDecision();
    void OnShareClick();
    void OnShareDone(ShareResult result, const std::string& target);
    void StopListeningToNotifications();
    Steps GoToMainMenu();
    Steps GoToLobby();
    /// Shows the message until it is answered or the question is called off, and keeps the answer: none when it was
    /// called off.
    Steps Ask(std::shared_ptr<GenericMessageContext> message);

    std::shared_ptr<MpPostSessionContext> context;
    std::optional<CancellationSource> cts;
    Subscription notifyNewChallengeSubscription;
    Ref<GenericMessageConfig> queuedConfig;
    std::shared_ptr<IPlayer> queuedPlayer;
    Routine showWindowRoutine, transitionRoutine;
    /// A road out (to the lobby or the menu) has begun.
    bool onTheWayOut = false;
    bool sharedCakeResult = false;
    Ref<GenericMessageButtonConfig> answer;
};

}
