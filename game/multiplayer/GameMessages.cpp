/*
 * Fills the wire's table of game messages, joining each message class to its name there and to the
 * rules a received message has to meet. Most of the rules are fixed values, but two functions
 * answer from the game's present state: one finds the turn's distractor, the other decides who may
 * start the lobby's countdown. The bounded checks look at the content alone: ids, indexes, list
 * lengths and numbers. One entry, the sequence drawn for the challenge, is also marked cacheable.
 */
#include "game/multiplayer/GameMessages.h"

#include "game/Svc.h"
#include "game/flow/GameStateMachine.h"
#include "game/multiplayer/distractions/DistractionProtocol.h"
#include "game/multiplayer/judging/reactions/Reactions.h"
#include "game/multiplayer/judging/voting/Votes.h"
#include "game/multiplayer/lobby/FreeformSelection.h"
#include "game/multiplayer/lobby/LobbyContext.h"
#include "game/multiplayer/lobby/LobbyStates.h"
#include "game/multiplayer/session/GameDataSyncer.h"
#include "game/multiplayer/session/MultiplayerGateKeeper.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "game/multiplayer/session/ReconnectCurrentIndexEvent.h"
#include "game/multiplayer/states/MpChallengeStates.h"
#include "game/multiplayer/states/MpRevealStates.h"
#include "game/multiplayer/steps/StepStates.h"
#include "net/NetworkMessages.h"

#include <cmath>

namespace Corvane::Project {

namespace {

using namespace MessageBounds;
using enum MessageSender;

/// The turn's distractor, whom the host named.
template <class T> std::string Distractor(const T&, const MessageOrigin&, const IMessageRoom&) {
    // Looks the manager up at each call, so the answer follows the current turn. The three
    // parameters go unused: the message has no say in who its owner is.
    const Ref<IMultiplayerDistractionManager> manager = Svc::MultiplayerDistractionManager();
    return manager ? manager->DistractorGuid() : std::string();
}

/// In Classic only the host starts the lobby's countdown; in Free-form everybody does once the theme is chosen.
MessageSender CountdownStarter() {
    const Ref<GameStateMachine> machine = Svc::GameStateMachine();
    // Where nothing can tell the mode, the narrower answer holds: the host alone.
    if (!machine) return Host;
    Ref<GameState> state = machine->CurrentState();
    // Settings lies over the state that decides.
    if (state && state->StateType() == GameStates::Settings) state = machine->PreviousState();
    // The cast gives null for a state other than the lobby, which then counts as the host's. With
    // Settings open over a Free-form lobby, the current state is Settings, the previous one is the
    // lobby, and the answer is Member.
    const Ref<MpLobbyState> lobby = state ? state.As<MpLobbyState>() : nullptr;
    return lobby && lobby->CurrentMode() == GameModeConfig::Freeform() ? Member : Host;
}

}

// The rules are designated initializers, which C++ wants in the order of their declaration:
// `sender` before `owner`, `owner` before `bounded`. A rule that is left out keeps its default.
void RegisterGameMessages() {
    using Types = NetworkEventTypes;
    using namespace StateTrackerEvents;
    using Distractions = MultiplayerDistractionManager;
    // The names are spelled out and not taken from the C++ classes, so renaming a class leaves its
    // wire name alone, while editing these strings changes it. The join request, for instance,
    // becomes `Corvane.Project.Networking.Management.MultiplayerGateKeeper+RequestJoinEvent`.
    const std::string networking = "Corvane.Project.Networking.";
    const std::string management = networking + "Management.";
    const std::string main = "Corvane.Project.StateMachines.Main.";

    // Asking to come in, and the host's answer.
    Types::Add<RequestJoinEvent>(management + "MultiplayerGateKeeper+RequestJoinEvent",
                                 {.sender = Anyone,
                                  .owner = Field(&RequestJoinEvent::player),
                                  .bounded = [](const RequestJoinEvent& e) { return Id(e.player); }});
    Types::Add<RequestJoinResponseEvent>(
        management + "MultiplayerGateKeeper+RequestJoinResponseEvent",
        {.sender = Host, .bounded = [](const RequestJoinResponseEvent& e) { return Id(e.targetPlayer); }});

    // Where everybody is: each reports for himself, and the host orders.
    const std::string tracker = management + "MultiplayerStateTracker+";
    Types::Add<EnterStateEvent>(tracker + "EnterStateEvent",
                                {.sender = Member, .bounded = [](const EnterStateEvent& e) { return Id(e.player); }});
    Types::Add<ReadyStateEvent>(tracker + "ReadyStateEvent",
                                {.sender = Member, .bounded = [](const ReadyStateEvent& e) { return Id(e.player); }});
    Types::Add<StillInStateEvent>(tracker + "StillInStateEvent",
                                  {.sender = Member, .bounded = [](const StillInStateEvent& e) {
                                       // NaN and the infinities are refused here, as an ordering
                                       // comparison with NaN is false whichever way it is asked.
                                       return Id(e.player) && std::isfinite(e.seconds);
                                   }});
    // Matches `NetworkedGameState::TransitionAllTo`, which gives no order on a guest's device.
    Types::Add<DoTransitionEvent>(tracker + "DoTransitionEvent", {.sender = Host});
    Types::Add<RequestStateEvent>(tracker + "RequestStateEvent", {.sender = Member});

    const std::string syncer = networking + "GameDataSyncer+";
    Types::Add<GameDataSyncer::StartSyncEvent>(
        syncer + "StartSyncEvent",
        {.sender = Host, .bounded = [](const GameDataSyncer::StartSyncEvent& e) { return Id(e.playerToSync); }});
    Types::Add<GameDataSyncer::SyncReceivedEvent>(
        syncer + "SyncReceivedEvent", {.sender = Member, .bounded = [](const GameDataSyncer::SyncReceivedEvent& e) {
                                           // The message names two players, and either id alone
                                           // can make it fail.
                                           return Id(e.syncingPlayer) && Id(e.receivingPlayer);
                                       }});
    Types::Add<GameDataSyncer::SyncFinishedEvent>(syncer + "SyncFinishedEvent", {.sender = Host});

    // The lobby.
    const std::string selection = "Corvane.Project.UI.MpFreeformSelection.MpFreeformSelectionContext+";
    // Index 0 is the lowest that passes and -1 is refused; the length of the list plays no part in
    // this check.
    Types::Add<FreeformSelectionChangedEvent>(
        selection + "FreeformSelectionChangedEvent",
        {.sender = Host, .bounded = [](const FreeformSelectionChangedEvent& e) { return e.selectedIndex >= 0; }});
    Types::Add<FreeformSelectionConfirmedEvent>(selection + "FreeformSelectionConfirmedEvent", {.sender = Host});
    // `CountdownStarter` is handed over uncalled, because the lobby's mode can differ between the
    // filling of this table and the arrival of a message.
    Types::Add<StartCountdownEvent>(main + "MpLobbyState+StartCountdownEvent",
                                    {.sender = Host, .senderNow = CountdownStarter});
    Types::Add<RequestFreeformSelectionEvent>(
        main + "MpLobbyState+RequestFreeformSelectionEvent",
        {.sender = Host, .bounded = [](const RequestFreeformSelectionEvent& e) { return e.selectedIndex >= 0; }});

    // The challenge and its steps.
    Types::Add<SelectSequenceEvent>(main + "MpLocationRevealState+SelectSequenceEvent",
                                    {.sender = Host, .cacheable = true});
    Types::Add<MpInGameState::StartGameEvent>(main + "MpInGameState+StartGameEvent", {.sender = Host});
    Types::Add<ReconnectCurrentIndexEvent>(networking + "ReconnectCurrentIndexEvent",
                                           {.sender = Host, .bounded = [](const ReconnectCurrentIndexEvent& e) {
                                                // The index runs from -1 to `MaxSteps` - 1, one
                                                // lower than `SyncStepDataEvent` allows. Raising the
                                                // lower end to 0 would refuse a message that carries
                                                // -1.
                                                return Id(e.config) && e.CurrentStepIndex >= -1 &&
                                                       e.CurrentStepIndex < MaxSteps && Ids(e.sessionPlayers);
                                            }});
    // Whoever it names, it speaks for its sender.
    Types::Add<NotifyNewChallengeEvent>(networking + "NotifyNewChallengeEvent", {.sender = Member});
    Types::Add<NotifyLeftGameEvent>(networking + "NotifyLeftGameEvent", {.sender = Member});
    Types::Add<SyncStepDataEvent>(networking + "SyncStepDataEvent",
                                  {.sender = Member, .bounded = [](const SyncStepDataEvent& e) {
                                       // Here 0 is the first step and `MaxSteps` itself is already
                                       // out of range.
                                       return e.stepIndex >= 0 && e.stepIndex < MaxSteps;
                                   }});

    // Distractions: the host hands a turn out, and its distractor decides.
    const std::string distractions = management + "MultiplayerDistractionManager+";
    Types::Add<Distractions::AssignDistractionEvent>(
        distractions + "AssignDistractionEvent",
        {.sender = Host, .bounded = [](const Distractions::AssignDistractionEvent& e) { return Id(e.playerGuid); }});
    // The owner comes from the manager and not from a field, so a message cannot name its own
    // sender as the distractor. The listed players are checked only as ids.
    Types::Add<Distractions::AcceptDistractionEvent>(
        distractions + "AcceptDistractionEvent",
        {.sender = Owner,
         .owner = Distractor<Distractions::AcceptDistractionEvent>,
         .bounded = [](const Distractions::AcceptDistractionEvent& e) { return Ids(e.players); }});
    // The host may reject as well as the distractor, while accepting is left to the distractor
    // alone.
    Types::Add<Distractions::RejectDistractionEvent>(
        distractions + "RejectDistractionEvent",
        {.sender = OwnerOrHost, .owner = Distractor<Distractions::RejectDistractionEvent>});

    // The reveal and the vote: a reaction and a ballot are their sender's own.
    Types::Add<ShowPlayersEvent>(main + "MpRevealState+ShowPlayersEvent",
                                 {.sender = Host, .bounded = [](const ShowPlayersEvent& e) { return Ids(e.players); }});
    // The `sender` field is held against the real sender by the owner rule, which leaves the
    // receiver as the id to check.
    Types::Add<DisplayReactionEvent>("Corvane.Project.UI.MpReveal.DisplayReactionEvent",
                                     {.sender = Owner,
                                      .owner = Field(&DisplayReactionEvent::sender),
                                      .bounded = [](const DisplayReactionEvent& e) { return Id(e.receiver); }});
    Types::Add<PlayerVotedEvent>(
        management + "MultiplayerVoteTracker+PlayerVotedEvent",
        {.sender = Owner, .owner = Field(&PlayerVotedEvent::player), .bounded = [](const PlayerVotedEvent& e) {
             // The size comes first, so an overlong list is refused before its entries are walked.
             // An empty ballot passes, since `all_of` holds for no elements.
             return e.votes.size() <= MaxPlayers * 4 &&
                    std::ranges::all_of(e.votes, [](const WireVote& v) { return Id(v.player); });
         }});
}

}
