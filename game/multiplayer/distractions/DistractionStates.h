#pragma once

#include "framework/ui/windows/Window.h"
#include "framework/ui/windows/WindowID.h"
#include "game/multiplayer/NetworkedWithMpDeepLinkConfirmationGameState.h"

// One distraction turn between a step's preview and its mini-game. Everybody meets in `MpDistraction`, where the host
// hands a distraction to a player; that player sees the offer (`MpDistractionConfirm`) and, for one victim, the choice
// (`MpDistractionTarget`), while the others wait (`MpDistractionAppear`); then everybody sees what happened for five
// seconds (`MpDistractionGiven`) and goes on to the mini-game. A turn that nobody decides is turned down by the host
// after a time limit, so nobody waits for ever.
namespace Corvane::Project {

class DistractionAppearContext;
class DistractionConfig;
class DistractionConfirmContext;
class DistractionGivenContext;
class DistractionTargetContext;
class IDistractionProvider;
class IDistractionTargetProvider;
class IMultiplayerDistractionManager;

class MpDistractionState final : public NetworkedWithMpDeepLinkConfirmationGameState {
    void EnterState(GameStates previousState) override;
    void OnAllPlayersInState() override;
    void OnHostSwitched(std::shared_ptr<IPlayer> host);
    void OnDistractionAssigned(std::shared_ptr<IPlayer> player, Ref<DistractionConfig> config);
    /// The host's duty, done once a visit: by the host, or by a new host who finds it undone.
    void Assign();

    bool allArrived = false;
    bool assigned = false;
    bool heardAssignment = false;
};

/// The distractor's offer.
class MpDistractionConfirmState final : public NetworkedWithMpDeepLinkConfirmationGameState {
public:
    MpDistractionConfirmState();

private:
    void EnterState(GameStates previousState) override;
    void Decide(bool confirmed);
    Steps CloseAndGo(GameStates next);

    std::shared_ptr<DistractionConfirmContext> context;
    bool decided = false;
};

/// The others' wait for the distractor's decision.
class MpDistractionAppearState final : public NetworkedWithMpDeepLinkConfirmationGameState {
public:
    MpDistractionAppearState();

private:
    void EnterState(GameStates previousState) override;
    Steps OpenWindowAndWaitForDistraction();

    std::shared_ptr<DistractionAppearContext> context;
};

/// The distractor's choice of a victim, or everybody else at once.
class MpDistractionTargetState final : public NetworkedWithMpDeepLinkConfirmationGameState {
public:
    MpDistractionTargetState();

private:
    void EnterState(GameStates previousState) override;
    void OnPlayerSelected(std::shared_ptr<IPlayer> player);
    void Accept(const std::vector<std::shared_ptr<IPlayer>>& targets);
    void LeaveForTheNotice();
    Steps GoToNotice();

    std::shared_ptr<DistractionTargetContext> context;
    bool decided = false;
};

/// What happened, for five seconds, and then the mini-game.
class MpDistractionGivenState final : public NetworkedWithMpDeepLinkConfirmationGameState {
public:
    MpDistractionGivenState();

    /// The notice for the outcome, as this device sees it.
    static Ref<WindowID> NoticeFor(const DistractionGivenContext& context, const IPlayer& me);

private:
    void EnterState(GameStates previousState) override;
    Steps WaitForDecision();
    Steps CloseAndPlay();

    std::shared_ptr<DistractionGivenContext> context;
    Ref<Window> distractionWindow;
};

}
