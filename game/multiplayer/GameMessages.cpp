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
#include "net/NetworkEvents.h"
#include "net/skein/SkeinPlayer.h"

#include <cmath>

namespace Corvane::Project {

namespace {

using enum MessageSender;

/// What the game ever sends, with room to spare: an id, a room's players, a challenge's steps, a player's values.
constexpr std::size_t MaxIdBytes = 256;
constexpr std::size_t MaxPlayers = 16;
constexpr int MaxSteps = 1000;
constexpr std::size_t MaxValues = 1024;
constexpr std::size_t MaxKeyBytes = 256;

bool Id(const std::string& id) {
    return id.size() <= MaxIdBytes;
}

bool Ids(const std::vector<std::string>& ids) {
    return ids.size() <= MaxPlayers && std::ranges::all_of(ids, Id);
}

bool Value(const PlayerPropertyValue& value) {
    return !value.key.empty() && value.key.size() <= MaxKeyBytes && value.kind.size() <= 16;
}

/// The field that names the owner.
template <class T> auto Field(std::string T::* field) {
    return [field](const T& message, const MessageOrigin&, const IMessageRoom&) { return message.*field; };
}

/// A player's event changes the values of the player it is addressed to.
template <class T> std::string Addressee(const T&, const MessageOrigin& origin, const IMessageRoom&) {
    return origin.subject;
}

/// The turn's distractor, whom the host named.
template <class T> std::string Distractor(const T&, const MessageOrigin&, const IMessageRoom&) {
    const Ref<IMultiplayerDistractionManager> manager = Svc::MultiplayerDistractionManager();
    return manager ? manager->DistractorGuid() : std::string();
}

/// In Classic only the host starts the lobby's countdown; in Free-form everybody does once the theme is chosen.
MessageSender CountdownStarter() {
    const Ref<GameStateMachine> machine = Svc::GameStateMachine();
    if (!machine) return Host;
    Ref<GameState> state = machine->CurrentState();
    // Settings lies over the state that decides.
    if (state && state->StateType() == GameStates::Settings) state = machine->PreviousState();
    const Ref<MpLobbyState> lobby = state ? state.As<MpLobbyState>() : nullptr;
    return lobby && lobby->CurrentMode() == GameModeConfig::Freeform() ? Member : Host;
}

}

void RegisterGameMessages() {
    using Types = NetworkEventTypes;
    using namespace StateTrackerEvents;
    using Distractions = MultiplayerDistractionManager;
    const std::string networking = "Corvane.Project.Networking.";
    const std::string management = networking + "Management.";
    const std::string properties = networking + "Skein.SkeinCustomProperties+";
    const std::string main = "Corvane.Project.StateMachines.Main.";

    // The room's own.
    Types::Add<KickedEvent>(networking + "KickedEvent", {.sender = Member});
    // An envelope: the event inside answers to its own rule, as one addressed to the player it names.
    Types::Add<PlayerEventData>(
        networking + "PlayerEventData",
        {.sender = Anyone, .cacheable = true, .bounded = [](const PlayerEventData& e) { return Id(e.playerGuid); }});
    Types::Add<RequestJoinEvent>(management + "MultiplayerGateKeeper+RequestJoinEvent",
                                 {.sender = Anyone,
                                  .owner = Field(&RequestJoinEvent::player),
                                  .bounded = [](const RequestJoinEvent& e) { return Id(e.player); }});
    Types::Add<RequestJoinResponseEvent>(
        management + "MultiplayerGateKeeper+RequestJoinResponseEvent",
        {.sender = Host, .bounded = [](const RequestJoinResponseEvent& e) { return Id(e.targetPlayer); }});

    // A player's values, as player events: the owner's own, from before the host lets him in.
    Types::Add<AssignSequenceEvent>(networking + "AssignSequenceEvent",
                                    {.sender = Owner,
                                     .beforeAdmission = true,
                                     .cacheable = true,
                                     .owner = Addressee<AssignSequenceEvent>,
                                     .bounded = [](const AssignSequenceEvent& e) { return Id(e.config); }});
    Types::Add<PropertyUpdatedEvent>(
        properties + "PropertyUpdatedEvent",
        {.sender = Owner, .beforeAdmission = true, .owner = Addressee<PropertyUpdatedEvent>, .bounded = Value});
    Types::Add<DeletePropertyEvent>(properties + "DeletePropertyEvent", {.sender = Owner,
                                                                         .beforeAdmission = true,
                                                                         .owner = Addressee<DeletePropertyEvent>,
                                                                         .bounded = [](const DeletePropertyEvent& e) {
                                                                             return e.key.size() <= MaxKeyBytes;
                                                                         }});
    // Who asks names himself; he may not yet be let in, since he asks as soon as he sees a player.
    Types::Add<RequestUpdateEvent>(properties + "RequestUpdateEvent",
                                   {.sender = Owner,
                                    .beforeAdmission = true,
                                    .owner = Field(&RequestUpdateEvent::requester),
                                    .bounded = [](const RequestUpdateEvent& e) { return Id(e.requester); }});
    // A player answers for his own values, and the host for those it keeps of the player who asks.
    Types::Add<RequestUpdateResponseEvent>(
        properties + "RequestUpdateResponseEvent",
        {.sender = Owner,
         .beforeAdmission = true,
         .owner =
             [](const RequestUpdateResponseEvent&, const MessageOrigin& origin, const IMessageRoom& room) {
                 return origin.subject == room.LocalUserId() ? room.HostUserId() : origin.subject;
             },
         .bounded =
             [](const RequestUpdateResponseEvent& e) {
                 return e.data.size() <= MaxValues && std::ranges::all_of(e.data, Value);
             }});

    // Where everybody is: each reports for himself, and the host orders.
    const std::string tracker = management + "MultiplayerStateTracker+";
    Types::Add<EnterStateEvent>(tracker + "EnterStateEvent",
                                {.sender = Member, .bounded = [](const EnterStateEvent& e) { return Id(e.player); }});
    Types::Add<ReadyStateEvent>(tracker + "ReadyStateEvent",
                                {.sender = Member, .bounded = [](const ReadyStateEvent& e) { return Id(e.player); }});
    Types::Add<StillInStateEvent>(tracker + "StillInStateEvent",
                                  {.sender = Member, .bounded = [](const StillInStateEvent& e) {
                                       return Id(e.player) && std::isfinite(e.seconds);
                                   }});
    Types::Add<DoTransitionEvent>(tracker + "DoTransitionEvent", {.sender = Host});
    Types::Add<RequestStateEvent>(tracker + "RequestStateEvent", {.sender = Member});

    const std::string syncer = networking + "GameDataSyncer+";
    Types::Add<GameDataSyncer::StartSyncEvent>(
        syncer + "StartSyncEvent",
        {.sender = Host, .bounded = [](const GameDataSyncer::StartSyncEvent& e) { return Id(e.playerToSync); }});
    Types::Add<GameDataSyncer::SyncReceivedEvent>(
        syncer + "SyncReceivedEvent", {.sender = Member, .bounded = [](const GameDataSyncer::SyncReceivedEvent& e) {
                                           return Id(e.syncingPlayer) && Id(e.receivingPlayer);
                                       }});
    Types::Add<GameDataSyncer::SyncFinishedEvent>(syncer + "SyncFinishedEvent", {.sender = Host});

    // The lobby.
    const std::string selection = "Corvane.Project.UI.MpFreeformSelection.MpFreeformSelectionContext+";
    Types::Add<FreeformSelectionChangedEvent>(
        selection + "FreeformSelectionChangedEvent",
        {.sender = Host, .bounded = [](const FreeformSelectionChangedEvent& e) { return e.selectedIndex >= 0; }});
    Types::Add<FreeformSelectionConfirmedEvent>(selection + "FreeformSelectionConfirmedEvent", {.sender = Host});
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
                                                return Id(e.config) && e.CurrentStepIndex >= -1 &&
                                                       e.CurrentStepIndex < MaxSteps && Ids(e.sessionPlayers);
                                            }});
    // Whoever it names, it speaks for its sender.
    Types::Add<NotifyNewChallengeEvent>(networking + "NotifyNewChallengeEvent", {.sender = Member});
    Types::Add<NotifyLeftGameEvent>(networking + "NotifyLeftGameEvent", {.sender = Member});
    Types::Add<SyncStepDataEvent>(networking + "SyncStepDataEvent",
                                  {.sender = Member, .bounded = [](const SyncStepDataEvent& e) {
                                       return e.stepIndex >= 0 && e.stepIndex < MaxSteps;
                                   }});

    // Distractions: the host hands a turn out, and its distractor decides.
    const std::string distractions = management + "MultiplayerDistractionManager+";
    Types::Add<Distractions::AssignDistractionEvent>(
        distractions + "AssignDistractionEvent",
        {.sender = Host, .bounded = [](const Distractions::AssignDistractionEvent& e) { return Id(e.playerGuid); }});
    Types::Add<Distractions::AcceptDistractionEvent>(
        distractions + "AcceptDistractionEvent",
        {.sender = Owner,
         .owner = Distractor<Distractions::AcceptDistractionEvent>,
         .bounded = [](const Distractions::AcceptDistractionEvent& e) { return Ids(e.players); }});
    Types::Add<Distractions::RejectDistractionEvent>(
        distractions + "RejectDistractionEvent",
        {.sender = OwnerOrHost, .owner = Distractor<Distractions::RejectDistractionEvent>});

    // The reveal and the vote: a reaction and a ballot are their sender's own.
    Types::Add<ShowPlayersEvent>(main + "MpRevealState+ShowPlayersEvent",
                                 {.sender = Host, .bounded = [](const ShowPlayersEvent& e) { return Ids(e.players); }});
    Types::Add<DisplayReactionEvent>("Corvane.Project.UI.MpReveal.DisplayReactionEvent",
                                     {.sender = Owner,
                                      .owner = Field(&DisplayReactionEvent::sender),
                                      .bounded = [](const DisplayReactionEvent& e) { return Id(e.receiver); }});
    Types::Add<PlayerVotedEvent>(
        management + "MultiplayerVoteTracker+PlayerVotedEvent",
        {.sender = Owner, .owner = Field(&PlayerVotedEvent::player), .bounded = [](const PlayerVotedEvent& e) {
             return e.votes.size() <= MaxPlayers * 4 &&
                    std::ranges::all_of(e.votes, [](const WireVote& v) { return Id(v.player); });
         }});
}

}
