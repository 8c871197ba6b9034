/*
 * Drives the distraction turn on each device as a chain of game states that meet through the
 * shared distraction manager. One state has the host assign; the others read the config, the
 * distractor and the decision from the manager, and the distractor's states write the decision
 * back to it. Contexts are created once with their state and refilled on entry, and flags are
 * reset there, because a state can be entered again. Each entry runs the base first and stops
 * early while a disconnect is being processed. Where several events can end a state, std::exchange
 * on a flag lets the first one win.
 */
#include "game/multiplayer/distractions/DistractionStates.h"

#include "game/Svc.h"
#include "game/distractions/DistractionConfig.h"
#include "game/flow/FlowSteps.h"
#include "game/multiplayer/distractions/DistractionProtocol.h"
#include "game/multiplayer/distractions/DistractionProviders.h"
#include "game/multiplayer/distractions/DistractionScreens.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "game/ui/windows/WindowService.h"

namespace Corvane::Project {
namespace {

Ref<IMultiplayerDistractionManager> Manager() {
    return Svc::MultiplayerDistractionManager();
}

bool IsMe(const std::shared_ptr<IPlayer>& player) {
    return player && player->IsMine();
}

// Either outcome ends a wait, and a missing manager counts as undecided. The waiting states poll
// this once a frame.
bool IsDecided() {
    const auto manager = Manager();
    return manager && (manager->Accepted() || manager->Rejected());
}

}

// Everybody meets, and the host hands out the turn.

void MpDistractionState::EnterState(GameStates previousState) {
    NetworkedWithMpDeepLinkConfirmationGameState::EnterState(previousState);
    // Reset before the early return, so no flag survives from an earlier turn. allArrived
    // remembers the meeting for a later host, assigned guards the host's duty, and heardAssignment
    // guards the move to the next state.
    allArrived = assigned = heardAssignment = false;
    if (IsProcessingDisconnect()) return;
    // The host moves on through this event as well: Assign itself changes no state.
    Listen(Manager()->DistractionAssigned, {this, &MpDistractionState::OnDistractionAssigned});
    if (const auto lobby = NetworkSystem()->CurrentLobby())
        Listen(lobby->HostSwitched, {this, &MpDistractionState::OnHostSwitched});
}

void MpDistractionState::OnAllPlayersInState() {
    // Noted on every device, not just the host's, since any of them may become host before the
    // assignment is heard.
    allArrived = true;
    if (NetworkSystem()->LocalPlayer()->IsHost()) Assign();
}

void MpDistractionState::OnHostSwitched(std::shared_ptr<IPlayer> host) {
    // The old host may have gone after everybody arrived and before its assignment went out.
    if (!IsMe(host) || heardAssignment) return;
    // The tracker is asked as well, in case this device has not had OnAllPlayersInState yet. If
    // neither says that everybody is here, that callback assigns later, as this player is then the
    // host.
    if (allArrived || StateTracker()->AreAllInState(GameStates::MpDistraction)) Assign();
}

void MpDistractionState::Assign() {
    // Both the arrival and a change of host can lead here; the flag is set before anything is
    // drawn, so one visit hands out one distraction.
    if (std::exchange(assigned, true)) return;
    const auto distraction = ServiceLocator::GetInstance<IDistractionProvider>();
    const auto distractor = ServiceLocator::GetInstance<IDistractionTargetProvider>();
    Manager()->AssignDistraction(distractor->Provide(), distraction->Provide());
}

// The config is ignored here because the next states read it from the manager. An unknown player
// is not this one, so a null distractor sends this device to the wait.
void MpDistractionState::OnDistractionAssigned(std::shared_ptr<IPlayer> player, Ref<DistractionConfig>) {
    if (std::exchange(heardAssignment, true)) return;
    GoOn(IsMe(player) ? GameStates::MpDistractionConfirm : GameStates::MpDistractionAppear);
}

// The offer.

MpDistractionConfirmState::MpDistractionConfirmState() : context(std::make_shared<DistractionConfirmContext>()) {}

void MpDistractionConfirmState::EnterState(GameStates previousState) {
    NetworkedWithMpDeepLinkConfirmationGameState::EnterState(previousState);
    decided = false;
    if (IsProcessingDisconnect()) return;
    context->selectedDistraction = Manager()->GetDistractionConfig();
    // The two buttons and the manager's rejection compete; whichever comes first sets decided, and
    // the later ones do nothing.
    Listen(context->DistractionConfirmed, {this, [this] { Decide(true); }});
    Listen(context->DistractionRejected, {this, [this] { Decide(false); }});
    // The host turned it down in this player's place: the time was up.
    Listen(Manager()->DistractionRejected, {this, [this] {
                                                if (!std::exchange(decided, true))
                                                    Leave(CloseAndGo(GameStates::MpDistractionGiven));
                                            }});
    Svc::Window()->Open(WindowID::MpDistractionConfirm(), context);
}

// The flag is set before RejectDistraction, so a DistractionRejected raised by that call finds the
// turn settled and does not leave a second time. A confirmation tells the manager nothing yet: the
// acceptance needs targets and is sent from MpDistractionTargetState, so the others go on waiting
// until then.
void MpDistractionConfirmState::Decide(bool confirmed) {
    if (std::exchange(decided, true)) return;
    if (!confirmed) Manager()->RejectDistraction();
    Leave(CloseAndGo(confirmed ? GameStates::MpDistractionTarget : GameStates::MpDistractionGiven));
}

Steps MpDistractionConfirmState::CloseAndGo(GameStates next) {
    // The offer is gone from the screen before the next state opens its own window.
    co_yield Svc::Window()->CloseAndWaitForHidden(WindowID::MpDistractionConfirm());
    GoOn(next);
}

// The others' wait.

MpDistractionAppearState::MpDistractionAppearState() : context(std::make_shared<DistractionAppearContext>()) {}

void MpDistractionAppearState::EnterState(GameStates previousState) {
    NetworkedWithMpDeepLinkConfirmationGameState::EnterState(previousState);
    if (IsProcessingDisconnect()) return;
    context->selectedDistraction = Manager()->GetDistractionConfig();
    context->selectedPlayer = Manager()->Distractor();
    Run(OpenWindowAndWaitForDistraction());
}

Steps MpDistractionAppearState::OpenWindowAndWaitForDistraction() {
    // Polling starts after the window is shown. A decision that came in meanwhile is found by the
    // first check, since the manager keeps it.
    co_yield Svc::Window()->OpenAndWaitForShown(WindowID::MpDistractionAppear(), context);
    while (!IsDecided() && !IsProcessingDisconnect()) co_yield NextFrame;
    // The loop also ends on a disconnect, and then this routine must not move the player on to a
    // notice.
    if (IsProcessingDisconnect()) co_return;
    co_yield Svc::Window()->CloseAndWaitForHidden(WindowID::MpDistractionAppear());
    GoOn(GameStates::MpDistractionGiven);
}

// The choice of a victim.

MpDistractionTargetState::MpDistractionTargetState() : context(std::make_shared<DistractionTargetContext>()) {}

void MpDistractionTargetState::EnterState(GameStates previousState) {
    NetworkedWithMpDeepLinkConfirmationGameState::EnterState(previousState);
    decided = false;
    if (IsProcessingDisconnect()) return;
    // Setting decided keeps a pick that comes after the rejection from being sent as an
    // acceptance.
    Listen(Manager()->DistractionRejected, {this, [this] {
                                                decided = true;
                                                LeaveForTheNotice();
                                            }});
    const Ref<DistractionConfig> config = Manager()->GetDistractionConfig();
    // With everybody else as the target there is nothing to choose, so the turn is accepted during
    // entry and no window opens. With four connected players, the three who are not this one
    // become the targets; without a lobby the list is empty.
    if (config && config->Target() == DistractionTarget::OtherPlayers) {
        std::vector<std::shared_ptr<IPlayer>> others;
        if (const auto lobby = NetworkSystem()->CurrentLobby()) {
            for (const auto& player : lobby->ConnectedPlayers()) {
                if (!player->IsMine()) others.push_back(player);
            }
        }
        return Accept(others);
    }
    Listen(context->PlayerSelected, {this, &MpDistractionTargetState::OnPlayerSelected});
    Svc::Window()->Open(WindowID::MpDistractionTarget(), context);
}

void MpDistractionTargetState::OnPlayerSelected(std::shared_ptr<IPlayer> player) {
    // A null pick leaves the turn open for another one.
    if (player) Accept({player});
}

void MpDistractionTargetState::Accept(const std::vector<std::shared_ptr<IPlayer>>& targets) {
    if (std::exchange(decided, true)) return;
    Manager()->AcceptDistraction(targets);
    LeaveForTheNotice();
}

void MpDistractionTargetState::LeaveForTheNotice() {
    // This also runs when the target window was not opened, for a distraction that hits everybody
    // else.
    Svc::Window()->Close(WindowID::MpDistractionTarget());
    Leave(GoToNotice());
}

Steps MpDistractionTargetState::GoToNotice() {
    // Not from inside the entry or the handler that decided.
    co_yield NextFrame;
    GoOn(GameStates::MpDistractionGiven);
}

// The notice, and on to the mini-game.

MpDistractionGivenState::MpDistractionGivenState() : context(std::make_shared<DistractionGivenContext>()) {}

// The order of the tests matters. A rejection comes first, as it makes the target irrelevant; then
// the distractor's own view, then the others'. If A uses a single-target distraction on B, A gets
// GivenToPlayer, B gets UsedOnYou and C gets UsedOnPlayer. Players are compared by GUID, not by
// pointer, and a missing config counts as a single target.
Ref<WindowID> MpDistractionGivenState::NoticeFor(const DistractionGivenContext& given, const IPlayer& me) {
    if (given.Rejected) return WindowID::MpDistractionRejected();
    const bool everyone = given.Config && given.Config->Target() == DistractionTarget::OtherPlayers;
    if (given.Distractor && given.Distractor->GetGuid() == me.GetGuid())
        return everyone ? WindowID::MpDistractionGivenToEveryone() : WindowID::MpDistractionGivenToPlayer();
    if (everyone) return WindowID::MpDistractionUsedOnEveryone();
    if (given.TargetPlayer && given.TargetPlayer->GetGuid() == me.GetGuid()) return WindowID::MpDistractionUsedOnYou();
    return WindowID::MpDistractionUsedOnPlayer();
}

void MpDistractionGivenState::EnterState(GameStates previousState) {
    NetworkedWithMpDeepLinkConfirmationGameState::EnterState(previousState);
    // Forgets the window of an earlier visit, so CloseAndPlay does not wait for that one.
    distractionWindow = nullptr;
    if (IsProcessingDisconnect()) return;
    Listen(context->Finished, {this, [this] { Leave(CloseAndPlay()); }});
    Run(WaitForDecision());
}

Steps MpDistractionGivenState::WaitForDecision() {
    // A player who lost the room meanwhile is asked about that, and shown no notice over the question.
    while (!IsDecided() || IsProcessingDisconnect()) co_yield NextFrame;
    // IsDecided was true just before, so there is a manager here.
    const auto manager = Manager();
    context->Accepted = manager->Accepted();
    context->Rejected = manager->Rejected();
    context->Config = manager->GetDistractionConfig();
    // Just the first target is kept. When there are several, NoticeFor goes by the config's Target
    // before it looks at this player.
    context->TargetPlayer = manager->Targets().empty() ? nullptr : manager->Targets().front();
    context->Distractor = manager->Distractor();
    const Ref<WindowID> notice = NoticeFor(*context, *NetworkSystem()->LocalPlayer());
    Log::Info("Distraction notice {}", notice->Name());
    distractionWindow = Svc::Window()->Open(notice, context);
}

Steps MpDistractionGivenState::CloseAndPlay() {
    // The notice has begun to close itself when Finished arrives; this waits until it is hidden.
    // PreGame is hidden next, and the mini-game starts after both.
    if (distractionWindow) co_yield Svc::Window()->CloseAndWaitForHidden(distractionWindow);
    co_yield HideWindow(WindowID::PreGame());
    GoOn(GameStates::MpInGame);
}

}
