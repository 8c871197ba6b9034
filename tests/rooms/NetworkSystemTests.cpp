// The game's own network system on the real room service and cloud backend.

#include "engine/render/Texture.h"
#include "engine/scene/Application.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/multiplayer/local/LocalServices.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "game/multiplayer/session/SkeinAnalyticsDataProvider.h"
#include "net/skein/SkeinPlayer.h"
#include "tests/rooms/RoomPeers.h"
#include "tests/support/Reports.h"

#include <gmock/gmock.h>

namespace Corvane::Project {
namespace {

using namespace RoomTests;

TEST_F(NetworkSystemTest, AStrangerWhoAsksToComeInIsAnsweredAloneFromTheHostsStateAndInHisOwnName) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EBAKE")).IsSuccess());
    Peer& bob = AddPeer('b');
    Enter(bob, "EBAKE", false);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 2; }));

    // A stranger asks to come in, once in another's name: only the sender is answered, from the host's state.
    Peer& eve = AddPeer('e');
    ASSERT_TRUE(eve.client.JoinRoom("EBAKE"));
    ASSERT_TRUE(Until([&] { return eve.client.InRoom(); }));
    eve.Send(RequestJoinEvent{bob.Id()}, {1});
    eve.Send(RequestJoinEvent{eve.Id()}, {1});
    ASSERT_TRUE(Until([&] { return eve.Heard<RequestJoinResponseEvent>(); }));
    ASSERT_TRUE(ReachedPeers({&bob})) << "whatever the host answered has reached Bob too";
    EXPECT_FALSE(bob.Heard<RequestJoinResponseEvent>());
    EXPECT_EQ(eve.Count<RequestJoinResponseEvent>(), 1) << "the request in Bob's name was not answered";
    const auto& answer = *static_cast<const RequestJoinResponseEvent*>(
        std::ranges::find(eve.received, std::type_index(typeid(RequestJoinResponseEvent)), &NetworkMessage::type)
            ->data.get());
    EXPECT_EQ(answer.targetPlayer, eve.Id());
    EXPECT_EQ(answer.reason, RequestJoinReason::GameStarted) << "the host is in no multiplayer lobby";
}

TEST_F(NetworkSystemTest, LeavingARoomNobodyElsePlayedInEndsTheSavedSession) {
    // The tracker listens to the network system there is when it starts.
    Destroy(Scenes::FindComponent<MultiplayerSessionTracker>());
    Frames();
    SceneObject::Create("Tracker")->AddComponent<MultiplayerSessionTracker>();
    Frames();
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("ESOLO")).IsSuccess());
    Svc::MultiplayerSessionTracker()->UpdateSession();
    ASSERT_TRUE(Svc::MultiplayerSessionTracker()->HasUnfinishedSession());
    ASSERT_TRUE(Finish(network->LeaveLobbyAsync()).IsSuccess());
    EXPECT_FALSE(Svc::MultiplayerSessionTracker()->HasUnfinishedSession());
}

TEST(GateKeeper, AnswersFromTheHostsStateAndTheSession) {
    using enum GameStates;
    struct Case {
        GameStates state;
        RequestJoinReason member, stranger;
    };
    for (const Case& c :
         std::vector<Case>{{MpLobby, RequestJoinReason::Allowed, RequestJoinReason::Allowed},
                           {MpCreateAvatar, RequestJoinReason::Allowed, RequestJoinReason::Allowed},
                           {MpInGame, RequestJoinReason::Reconnect, RequestJoinReason::GameStarted},
                           {MpWaitingRoom, RequestJoinReason::Reconnect, RequestJoinReason::GameStarted},
                           {MpVote, RequestJoinReason::GameTooFarAlong, RequestJoinReason::GameStarted}}) {
        EXPECT_EQ(MultiplayerGateKeeper::Decide(c.state, true), c.member);
        EXPECT_EQ(MultiplayerGateKeeper::Decide(c.state, false), c.stranger);
    }
}

}
}

namespace Corvane::Project {
namespace {

using namespace StateTrackerEvents;

TEST_F(NetworkSystemTest, OneWhoComesBackHasJoinedAgainOnlyOnceLetInAndLeavesOnceForEachTime) {
    // A guest's device, whose tracker forgets each leaver's state: one whose leave is told twice makes it log an error,
    // which fails the test.
    Peer& bob = AddPeer('b');
    Enter(bob, "EDOOR", true);
    bob.admission = RequestJoinReason::Reconnect;
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    const std::shared_ptr<ILobby> lobby = Finish(network->JoinLobbyAsync("EDOOR")).Value();
    ASSERT_TRUE(lobby);
    Peer& carol = AddPeer('c');
    Enter(carol, "EDOOR", false);
    const auto carolsState = [&] { return Svc::MultiplayerStateTracker()->GetPlayerStates().contains(carol.Id()); };
    carol.Send(StateTrackerEvents::EnterStateEvent{carol.Id(), GameStates::MpInGame});
    ASSERT_TRUE(Until(carolsState));
    std::vector<std::string> joined, left;
    lobby->PlayerJoined.Subscribe({Unowned, [&](std::shared_ptr<IPlayer> p) { joined.push_back(p->GetGuid()); }});
    lobby->PlayerLeft.Subscribe({Unowned, [&](std::shared_ptr<IPlayer> p) { left.push_back(p->GetGuid()); }});

    // Carol drops out, knocks again and is turned away, as one killed in the results would be.
    ASSERT_TRUE(carol.client.LeaveRoom(true));
    ASSERT_TRUE(Until([&] { return left.size() == 1 && !carol.client.InRoom(); }));
    ASSERT_TRUE(carol.client.JoinRoom("EDOOR"));
    ASSERT_TRUE(Until([&] { return carol.client.InRoom() && network->Client().Players().size() == 3; }));
    Frames(30);
    EXPECT_TRUE(joined.empty()) << "not let in again yet";
    ASSERT_TRUE(carol.client.LeaveRoom(true));
    ASSERT_TRUE(Until([&] { return !carol.client.InRoom(); }));
    Frames(60);
    EXPECT_EQ(left, std::vector<std::string>{carol.Id()}) << "one leave for one admission";

    // Let in at last, she has joined; her next leave is told, and her state forgotten once more.
    ASSERT_TRUE(carol.client.JoinRoom("EDOOR"));
    ASSERT_TRUE(Until([&] { return carol.client.InRoom(); }));
    carol.SetOwn("HasFullyJoined", "bool", "true");
    ASSERT_TRUE(Until([&] { return joined.size() == 1; }));
    carol.Send(StateTrackerEvents::EnterStateEvent{carol.Id(), GameStates::MpInGame});
    ASSERT_TRUE(Until(carolsState));
    ASSERT_TRUE(carol.client.LeaveRoom(false));
    ASSERT_TRUE(Until([&] { return left.size() == 2; }));
    EXPECT_FALSE(carolsState());
    ASSERT_TRUE(Finish(network->DisconnectAsync()).IsSuccess());
}

TEST_F(NetworkSystemTest, AFinishedGameKnowsItsPlayersUntilTheNextRecordOrTheRoomIsLeft) {
    // The tracker listens to the network system there is when it starts.
    Destroy(Scenes::FindComponent<MultiplayerSessionTracker>());
    Frames();
    SceneObject::Create("Tracker")->AddComponent<MultiplayerSessionTracker>();
    Frames();
    const Ref<IMultiplayerSessionTracker> session = Svc::MultiplayerSessionTracker();
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EOVER")).IsSuccess());
    Peer& bob = AddPeer('b');
    Enter(bob, "EOVER", false);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 2; }));
    const std::shared_ptr<IPlayer> bobs = network->CurrentLobby()->GetPlayer(bob.Id());
    session->UpdateSession();
    ASSERT_TRUE(session->IsPartOfCurrentSession(*bobs));

    // The post-session: nobody can rejoin, but Bob, should he come back, is one who played.
    session->FinishSession();
    EXPECT_FALSE(session->HasUnfinishedSession());
    EXPECT_TRUE(session->IsPartOfCurrentSession(*bobs));
    // A fresh record, as of the next lobby, holds only those there then.
    ASSERT_TRUE(bob.client.LeaveRoom(false));
    ASSERT_TRUE(Until([&] { return !bobs->IsConnected(); }));
    session->UpdateSession();
    EXPECT_FALSE(session->IsPartOfCurrentSession(*bobs));

    // Leaving the room forgets a finished game's players; ending the session forgets them at once.
    Peer& cleo = AddPeer('c');
    Enter(cleo, "EOVER", false);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->ConnectedPlayers().size() == 2; }));
    const std::shared_ptr<IPlayer> cleos = network->CurrentLobby()->GetPlayer(cleo.Id());
    session->UpdateSession();
    session->FinishSession();
    ASSERT_TRUE(session->IsPartOfCurrentSession(*cleos));
    ASSERT_TRUE(Finish(network->LeaveLobbyAsync()).IsSuccess());
    EXPECT_FALSE(session->IsPartOfCurrentSession(*cleos));
    session->EndSession();
    EXPECT_FALSE(session->IsPartOfCurrentSession(*bobs));
}

TEST_F(NetworkSystemTest, StatesAreTrackedFromTheServersStampAndOrdersComeOnlyFromTheHost) {
    const Ref<IMultiplayerStateTracker> tracker = Svc::MultiplayerStateTracker();
    ASSERT_TRUE(tracker);
    const Ref<GameStateMachine> machine = Svc::GameStateMachine();
    const auto current = [&] { return machine->CurrentState()->StateType(); };
    const GameStates before = current();
    EXPECT_FALSE(tracker->AreAllInState(before)) << "outside a room nobody is all in anything";

    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("ESTEP")).IsSuccess());
    const std::shared_ptr<IPlayer> me = network->LocalPlayer();
    Peer& bob = AddPeer('b');
    Enter(bob, "ESTEP", false);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 2; }));
    const std::shared_ptr<IPlayer> bobs = network->CurrentLobby()->GetPlayer(bob.Id());
    Peer& eve = AddPeer('e');
    ASSERT_TRUE(eve.client.JoinRoom("ESTEP"));
    ASSERT_TRUE(Until([&] { return eve.client.InRoom(); }));

    // Ann's own report counts only once it has come back from the room.
    tracker->SendEnterState(GameStates::MpLobby);
    EXPECT_FALSE(tracker->IsInState(*me, GameStates::MpLobby));
    ASSERT_TRUE(Until([&] { return tracker->IsInState(*me, GameStates::MpLobby); }));
    EXPECT_FALSE(tracker->AreAllInState(GameStates::MpLobby)) << "Bob has not come";

    // Bob reports in Ann's name: the server says it was Bob. Eve, not let in, is not heard at all.
    bob.Send(EnterStateEvent{me->GetGuid(), GameStates::MpVote});
    eve.Send(EnterStateEvent{eve.Id(), GameStates::MpLobby});
    eve.Send(ReadyStateEvent{me->GetGuid(), GameStates::MpLobby});
    ASSERT_TRUE(Until([&] { return tracker->IsInState(*bobs, GameStates::MpVote) && bob.Heard<ReadyStateEvent>(); }));
    EXPECT_TRUE(tracker->IsInState(*me, GameStates::MpLobby));
    // A ready report that overtakes the entry counts as both.
    bob.Send(ReadyStateEvent{bob.Id(), GameStates::MpLobby});
    ASSERT_TRUE(Until([&] { return tracker->AreAllInState(GameStates::MpLobby); }));
    EXPECT_TRUE(tracker->IsInStateAndReady(*bobs, GameStates::MpLobby));
    EXPECT_FALSE(tracker->AreAllInStateAndReady(GameStates::MpLobby)) << "Eve's report in Ann's name was dropped";
    EXPECT_FALSE(tracker->GetPlayerStates().contains(eve.Id()));
    EXPECT_EQ(tracker->GetPlayerStates().size(), 2u);

    // Only the host orders a move: Bob's order is ignored, Ann's own is followed when it comes back.
    bob.Send(DoTransitionEvent{GameStates::MainMenuIntro});
    const auto annsReadies = [&] {
        return bob.Count<ReadyStateEvent>(
            [&](const auto& e) { return e.player == me->GetGuid() && e.state == GameStates::MpLobby; });
    };
    const long readiesBefore = annsReadies();
    tracker->SendReadyInState(GameStates::MpLobby);
    // Bob must have heard Ann's report too, or it could arrive after the count below.
    ASSERT_TRUE(
        Until([&] { return tracker->AreAllInStateAndReady(GameStates::MpLobby) && annsReadies() > readiesBefore; }));
    EXPECT_EQ(current(), before);

    // Asked again, Ann is ready in the lobby on record, but her game is elsewhere: she reports an entry only.
    const auto annsEntries = [&](GameStates state) {
        return bob.Count<EnterStateEvent>([&](const auto& e) { return e.player == me->GetGuid() && e.state == state; });
    };
    const long readies = bob.Count<ReadyStateEvent>();
    bob.Send(RequestStateEvent{});
    // Her own record changes when her entry comes back through the server, which may be after Bob hears it.
    ASSERT_TRUE(
        Until([&] { return annsEntries(before) == 1 && !tracker->IsInStateAndReady(*me, GameStates::MpLobby); }));
    EXPECT_EQ(bob.Count<ReadyStateEvent>(), readies);

    tracker->TransitionToState(GameStates::MainMenuIntro);
    ASSERT_TRUE(Until([&] { return current() == GameStates::MainMenuIntro; }));
}

TEST_F(NetworkSystemTest, ADeviceAtTheDoorTellsItsStateOnlyOnceItIsLetIn) {
    Peer& bob = AddPeer('b');
    Enter(bob, "EKNOC", true);
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    // Bob's game stops before it answers the knock; Carol, let in meanwhile, asks everybody where they are.
    bob.frozen = true;
    Task<INetworkSystem::LobbyResult> join = network->JoinLobbyAsync("EKNOC");
    ASSERT_TRUE(Until([&] { return network->CurrentLobby() != nullptr; }));
    Peer& carol = AddPeer('c');
    Enter(carol, "EKNOC", false);
    ASSERT_TRUE(HandledFrom(carol));
    carol.Send(RequestStateEvent{});
    ASSERT_TRUE(HandledFrom(carol));
    ASSERT_TRUE(ReachedPeers({&carol}));
    const std::string ann = network->LocalUserId();
    const auto annsReports = [&] {
        return carol.Count<EnterStateEvent>([&](const auto& e) { return e.player == ann; }) +
               carol.Count<ReadyStateEvent>([&](const auto& e) { return e.player == ann; });
    };
    EXPECT_EQ(annsReports(), 0) << "an answer that nobody would hear";

    // Let in, she asks everybody herself, and answers her own question with the others.
    bob.frozen = false;
    ASSERT_TRUE(Finish(std::move(join)).IsSuccess());
    ASSERT_TRUE(Until([&] { return annsReports() == 1; }));
    EXPECT_THAT(TakeDrops(), testing::IsEmpty());
}

TEST_F(NetworkSystemTest, AMemberWhoAsksForTheRoomsStateAgainAndAgainIsAnsweredOnlyAFewTimes) {
    const Ref<IMultiplayerStateTracker> tracker = Svc::MultiplayerStateTracker();
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EASKS")).IsSuccess());
    const std::string ann = network->LocalPlayer()->GetGuid();
    Peer& bob = AddPeer('b');
    Enter(bob, "EASKS", false);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 2; }));
    const auto annsReports = [&](std::optional<GameStates> state = {}) {
        return bob.Count<EnterStateEvent>([&](const auto& e) {
            return e.player == ann && (!state || e.state == *state);
        }) + bob.Count<ReadyStateEvent>([&](const auto& e) { return e.player == ann && !state; });
    };
    const long before = annsReports();
    // Each answer goes to the whole room: twenty asks at once get a few.
    for (int i = 0; i < 20; ++i) bob.Send(RequestStateEvent{});
    bob.client.FlushNow();
    ASSERT_TRUE(HandledFrom(bob));
    // What Ann says after her answers comes after them.
    tracker->SendEnterState(GameStates::MpVote);
    ASSERT_TRUE(Until([&] { return annsReports(GameStates::MpVote) == 1; }));
    EXPECT_EQ(annsReports() - before - 1, long(AnswerAllowance::Burst));
    const std::vector<std::string> warnings = TakeWarnings();
    EXPECT_EQ(
        std::ranges::count_if(warnings, [](const std::string& w) { return w.find("too often") != std::string::npos; }),
        1)
        << "one warning for the asks that went unanswered";
}

TEST_F(NetworkSystemTest, WhatTheTableRefusesIsDroppedBeforeAnyHandlerWithOneWarningNamingClassAndSender) {
    auto [bob, eve] = HostAMemberAndAStranger("ETABL");
    ASSERT_FALSE(HasFailure());

    std::vector<std::string> heard;
    const auto hear = [&](const char* what) {
        return [&, what](const auto&) { heard.push_back(what + (" from " + network->CurrentEventSender()->guid)); };
    };
    std::vector<Subscription> handlers;
    handlers.push_back(network->Subscribe<DoTransitionEvent>({Unowned, hear("order")}));
    handlers.push_back(network->Subscribe<KickedEvent>({Unowned, hear("kick")}));
    handlers.push_back(network->Subscribe<RequestJoinEvent>({Unowned, hear("request")}));
    handlers.push_back(network->Subscribe<RequestStateEvent>({Unowned, hear("question")}));
    // Bob, let in, may ask but not order; Eve, not let in, may only ask to come in, and in her own name.
    bob.Send(DoTransitionEvent{GameStates::MainMenuIntro});
    bob.Send(RequestStateEvent{});
    eve.Send(KickedEvent{}, {1});
    eve.Send(RequestJoinEvent{bob.Id()}, {1});
    eve.Send(RequestJoinEvent{eve.Id()}, {1});
    ASSERT_TRUE(HandledFrom(bob));
    ASSERT_TRUE(HandledFrom(eve));
    // Two senders' messages arrive in either order.
    EXPECT_THAT(heard, testing::UnorderedElementsAre("question from " + bob.Id(), "request from " + eve.Id()));
    EXPECT_TRUE(network->CurrentLobby()) << "Eve's kick was not heard";
    EXPECT_THAT(
        TakeDrops(),
        testing::UnorderedElementsAre(
            "[MP] Dropped a MultiplayerStateTracker+DoTransitionEvent from " + bob.Id() + ": only the host sends it",
            "[MP] Dropped a KickedEvent from " + eve.Id() + ": the sender has not been let in",
            "[MP] Dropped a MultiplayerGateKeeper+RequestJoinEvent from " + eve.Id() + ": it names another sender"));

    // Nor does the room keep for later what the table says may not be kept.
    EXPECT_TRUE(network->SendEvent(DoTransitionEvent{GameStates::MpLobby}, true, {}).IsFailed());
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(NetworkSystemTest, AStrangerWhoAsksAgainAndAgainCannotMakeTheHostBreakTheServicesLimits) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EASKS")).IsSuccess());
    std::string lost;
    network->Disconnected.Subscribe({Unowned, [&](const ResultError& why) { lost = why.Message(); }});
    const std::string ann = network->LocalPlayer()->GetGuid();
    Peer& eve = AddPeer('e');
    Peer& mal = AddPeer('m');
    for (Peer* peer : {&eve, &mal}) {
        ASSERT_TRUE(peer->client.JoinRoom("EASKS"));
        ASSERT_TRUE(Until([&] { return peer->client.InRoom(); }));
    }
    // As many asks for Ann's values, and to come in, as the service lets each of them send, for a while.
    for (int second = 0; second < 8; ++second) {
        const auto next = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        for (Peer* peer : {&eve, &mal}) {
            for (int i = 0; i < 28; ++i) {
                peer->SendAs(ann, RequestUpdateEvent{peer->Id()});
                peer->Send(RequestJoinEvent{peer->Id()}, {1});
            }
            peer->client.FlushNow();
        }
        ASSERT_TRUE(Until([&] { return std::chrono::steady_clock::now() > next; }));
        ASSERT_FALSE(eve.disconnected || mal.disconnected) << "they keep to the service's limits";
    }
    EXPECT_EQ(lost, "");
    ASSERT_TRUE(network->Client().InRoom()) << "the host is still in its room";
    ASSERT_TRUE(HandledFrom(eve));
    EXPECT_TRUE(ReachedPeers({&eve, &mal})) << "and still speaks to it";
}

TEST_F(NetworkSystemTest, LeaversAreForgottenInRoomsJoinedOrCreatedAndOneWhoNeverReportedIsNotFoundToForget) {
    const Ref<IMultiplayerStateTracker> tracker = Svc::MultiplayerStateTracker();
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    const auto states = [&] { return tracker->GetPlayerStates(); };
    for (const bool created : {false, true}) {
        const std::string code = created ? "EMINE" : "EHALS";
        std::vector<Peer*> here;
        if (created) {
            ASSERT_TRUE(Finish(network->CreateLobbyAsync(code)).IsSuccess());
        } else {
            Peer& hal = AddPeer('h');
            Enter(hal, code, true);
            ASSERT_TRUE(Finish(network->JoinLobbyAsync(code)).IsSuccess());
            // Hal's word, said before Ann came, again for her.
            hal.SetOwn("HasFullyJoined", "bool", "true");
            here.push_back(&hal);
        }
        Peer& bob = AddPeer(created ? 'b' : 'd');
        Enter(bob, code, false);
        Peer& carol = AddPeer(created ? 'c' : 'e');
        Enter(carol, code, false);
        here.insert(here.end(), {&bob, &carol});
        const std::shared_ptr<ILobby> lobby = network->CurrentLobby();
        ASSERT_TRUE(Until([&] { return lobby->KnownPlayers().size() == here.size() + 1; })) << created;

        bob.Send(EnterStateEvent{bob.Id(), GameStates::MpLobby});
        ASSERT_TRUE(Until([&] { return states().contains(bob.Id()); })) << created;
        // Carol never says where she is, so there is no entry of hers to remove.
        ASSERT_TRUE(carol.client.LeaveRoom(false));
        ASSERT_TRUE(bob.client.LeaveRoom(false));
        ASSERT_TRUE(Until([&] { return lobby->ConnectedPlayers().size() == here.size() - 1; })) << created;
        EXPECT_FALSE(states().contains(bob.Id())) << created;
        EXPECT_FALSE(states().contains(carol.Id())) << created;
        EXPECT_THAT(TakeErrors(),
                    testing::ElementsAre(testing::HasSubstr("Failed to remove player (" + carol.Id() + ") from")))
            << created;

        // A clean leave takes the room's reports with it.
        tracker->SendEnterState(GameStates::MpLobby);
        ASSERT_TRUE(Until([&] { return states().contains(network->LocalPlayer()->GetGuid()); })) << created;
        ASSERT_TRUE(Finish(network->LeaveLobbyAsync()).IsSuccess());
        EXPECT_TRUE(states().empty()) << created;
    }
}

TEST_F(NetworkSystemTest, ALeftRoomsValuesStayBehindSoTheNextRoomAdmitsThePlayerAfresh) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EFIRS")).IsSuccess());
    network->LocalPlayer()->MarkReady();
    ASSERT_TRUE(Until([&] { return network->LocalPlayer()->IsReady(); }));
    ASSERT_TRUE(Finish(network->LeaveLobbyAsync()).IsSuccess());

    // Hal's room, whose host never answers: Ann is in it, but not let in.
    Peer& hal = AddPeer('h');
    Enter(hal, "ENEXT", true);
    hal.frozen = true;
    Task<INetworkSystem::LobbyResult> join = network->JoinLobbyAsync("ENEXT");
    ASSERT_TRUE(Until([&] { return network->CurrentLobby() && network->CurrentLobby()->Host(); }));
    const std::shared_ptr<IPlayer> me = network->LocalPlayer();
    EXPECT_FALSE(me->HasFullyJoined()) << "the first room's admission is not this one's";
    EXPECT_FALSE(me->IsReady());
    EXPECT_FALSE(network->CurrentLobby()->GetPlayer(me->GetGuid()));
    const INetworkSystem::LobbyResult unanswered = Finish(std::move(join));
    ASSERT_TRUE(unanswered.HasError<TimeoutError>());
    EXPECT_EQ(unanswered.Errors().front()->Message(), "The host did not answer the request to come in")
        << "a failure says why";
}

TEST_F(NetworkSystemTest, ARoomTheServiceRefusesIsAFailureOfItsKindAndIsReported) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    const auto missing = Finish(network->JoinLobbyAsync("ENONE"));
    ASSERT_TRUE(missing.HasError<JoinRoomFailedError>());
    Peer& hal = AddPeer('h');
    Enter(hal, "ETAKN", true);
    EXPECT_TRUE(Finish(network->CreateLobbyAsync("ETAKN")).HasError<CreateRoomFailedError>());
    EXPECT_THAT(ReportedIssues(), testing::IsSupersetOf({"SKEIN Join Game Failure", "SKEIN Create Game Failure"}));
}

TEST_F(NetworkSystemTest, PlayersMissingAStateInTimeAreKickedEvenWithoutAReport) {
    const Ref<IMultiplayerStateTracker> tracker = Svc::MultiplayerStateTracker();
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EWAIT")).IsSuccess());
    Peer& bob = AddPeer('b');
    Enter(bob, "EWAIT", false);
    Peer& carol = AddPeer('c');
    Enter(carol, "EWAIT", false);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 3; }));

    // Ann is ready, Bob only entered, Carol never said anything.
    tracker->SendReadyInState(GameStates::MpLobby);
    bob.Send(EnterStateEvent{bob.Id(), GameStates::MpLobby});
    const auto bobs = network->CurrentLobby()->GetPlayer(bob.Id());
    ASSERT_TRUE(Until([&] {
        return tracker->IsInStateAndReady(*network->LocalPlayer(), GameStates::MpLobby) &&
               tracker->IsInState(*bobs, GameStates::MpLobby);
    }));

    for (const bool mustBeReady : {false, true}) {
        StateTransitionTimeout timeout(network, tracker, GameStates::MpLobby, mustBeReady);
        const long bobsKicks = bob.Count<KickedEvent>(), carolsKicks = carol.Count<KickedEvent>();
        const auto start = std::chrono::steady_clock::now();
        timeout.Start(TimeSpan::FromSeconds(1));
        ASSERT_TRUE(Until([&] { return carol.Count<KickedEvent>() == carolsKicks + 1; })) << mustBeReady;
        // Bob hears a message sent after the kicks only after any kick of his.
        const long marks = bob.Count<AssignSequenceEvent>();
        ASSERT_TRUE(network->SendEvent(AssignSequenceEvent{"mark"}, false, {}).IsSuccess());
        ASSERT_TRUE(Until([&] { return bob.Count<AssignSequenceEvent>() > marks; }));
        EXPECT_EQ(bob.Count<KickedEvent>(), bobsKicks) << mustBeReady;
        if (!mustBeReady) continue;
        // Here but not ready, in the foreground, he has the time once more.
        ASSERT_TRUE(Until([&] { return bob.Count<KickedEvent>() == bobsKicks + 1; }));
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }

    // The device's own player is never put out, even when it is the one behind.
    long ownKicks = 0;
    const auto own = network->Subscribe<KickedEvent>({Unowned, [&](const KickedEvent&) { ++ownKicks; }});
    StateTransitionTimeout behind(network, tracker, GameStates::MpPreGame, false);
    const long bobsKicks = bob.Count<KickedEvent>();
    behind.Start(TimeSpan::FromSeconds(0));
    ASSERT_TRUE(Until([&] { return bob.Count<KickedEvent>() == bobsKicks + 1; }));
    long marks = 0;
    const auto mark = network->Subscribe<AssignSequenceEvent>({Unowned, [&](const AssignSequenceEvent&) { ++marks; }});
    ASSERT_TRUE(network->SendEvent(AssignSequenceEvent{"after the kicks"}, false, {}).IsSuccess());
    ASSERT_TRUE(Until([&] { return marks > 0; }));
    EXPECT_EQ(ownKicks, 0);
    EXPECT_TRUE(network->IsConnected());

    // A wait that is complete from the start kicks nobody.
    carol.Send(ReadyStateEvent{carol.Id(), GameStates::MpLobby});
    bob.Send(ReadyStateEvent{bob.Id(), GameStates::MpLobby});
    ASSERT_TRUE(Until([&] { return tracker->AreAllInStateAndReady(GameStates::MpLobby); }));
    const long kicks = bob.Count<KickedEvent>() + carol.Count<KickedEvent>();
    StateTransitionTimeout quiet(network, tracker, GameStates::MpLobby, true);
    quiet.Start(TimeSpan::FromSeconds(0));
    Frames(5);
    ASSERT_TRUE(network->SendEvent(RequestStateEvent{}, false, {}).IsSuccess());
    ASSERT_TRUE(Until([&] { return bob.Heard<RequestStateEvent>() && carol.Heard<RequestStateEvent>(); }));
    EXPECT_EQ(bob.Count<KickedEvent>() + carol.Count<KickedEvent>(), kicks);
}

/// Carol's game is killed and started again while the host's wait for the step's preview has run out and still goes on
/// for Bob, who reads the challenge's introduction. Back in her old seat, she is neither counted nor put out before she
/// is let in again, nor while she is on her way back after that; once back, she is waited for as anybody is.
TEST_F(NetworkSystemTest, APlayerBackInHisSeatAfterADropIsNotPutOutForTheWaitThatHeMissed) {
    const Ref<IMultiplayerStateTracker> tracker = Svc::MultiplayerStateTracker();
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("ESEAT")).IsSuccess());
    const std::shared_ptr<ILobby> lobby = network->CurrentLobby();
    Peer& bob = AddPeer('b');
    Enter(bob, "ESEAT", false);
    Peer& carol = AddPeer('c');
    Enter(carol, "ESEAT", false);
    ASSERT_TRUE(Until([&] { return lobby->ConnectedPlayers().size() == 3; }));
    bob.Send(EnterStateEvent{bob.Id(), GameStates::MpChallengeReveal});
    carol.Send(EnterStateEvent{carol.Id(), GameStates::MpLocationReveal});
    const std::shared_ptr<IPlayer> bobs = lobby->GetPlayer(bob.Id()), carols = lobby->GetPlayer(carol.Id());
    ASSERT_TRUE(Until([&] {
        return tracker->IsInState(*bobs, GameStates::MpChallengeReveal) &&
               tracker->IsInState(*carols, GameStates::MpLocationReveal);
    }));

    ASSERT_TRUE(carol.client.Disconnect());
    ASSERT_TRUE(Until([&] { return lobby->ConnectedPlayers().size() == 2; }));
    StateTransitionTimeout timeout(network, tracker, GameStates::MpPreGame, true);
    timeout.Start(TimeSpan::FromSeconds(0));
    Frames(3);

    // Her game, started again, takes her seat and knocks.
    ASSERT_TRUE(carol.client.Connect(servers.RoomsAddress(), "", servers.TicketFor(std::string(40, 'c'))));
    ASSERT_TRUE(Until([&] { return carol.client.IsConnectedAndReady(); }));
    ASSERT_TRUE(carol.client.JoinRoom("ESEAT"));
    const auto seated = [&] {
        const RoomClient::Player* seat = network->Client().FindPlayer(carol.client.LocalPlayer().actor);
        return carol.client.InRoom() && seat && !seat->inactive;
    };
    ASSERT_TRUE(Until(seated));
    Frames(3);
    ASSERT_TRUE(ReachedPeers({&carol}));
    EXPECT_FALSE(carol.Heard<KickedEvent>()) << "put out at the door, for the wait that her old game missed";
    EXPECT_FALSE(carols->IsConnected()) << "she is not back before she is let in";
    carol.Send(EnterStateEvent{carol.Id(), GameStates::MpReconnect});
    ASSERT_TRUE(HandledFrom(carol));
    EXPECT_FALSE(tracker->GetPlayerStates().contains(carol.Id())) << "heard before she was let in";
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("EnterStateEvent from " + carol.Id())));

    // Let in, on her way back to the game.
    carol.SetOwn("IsReconnecting", "bool", "true");
    carol.SetOwn("HasFullyJoined", "bool", "true");
    ASSERT_TRUE(Until([&] { return lobby->ConnectedPlayers().size() == 3; }));
    carol.Send(EnterStateEvent{carol.Id(), GameStates::MpAllowReconnect});
    ASSERT_TRUE(Until([&] { return tracker->GetPlayerStates().contains(carol.Id()); }));
    Frames(3);
    ASSERT_TRUE(ReachedPeers({&carol}));
    EXPECT_FALSE(carol.Heard<KickedEvent>()) << "put out on her way back";

    // Back, she is one of those whom the wait is for, and has not come.
    carol.SetOwn("IsReconnecting", "bool", "false");
    ASSERT_TRUE(Until([&] { return carol.Heard<KickedEvent>(); }));
    ASSERT_TRUE(ReachedPeers({&bob}));
    EXPECT_FALSE(bob.Heard<KickedEvent>());
}

/// Ann is ready in a step's preview; Bob and Carol are on their way there, or there already, and Carol's game has gone
/// to the background.
struct PreviewWait : NetworkSystemTest {
    Ref<IMultiplayerStateTracker> tracker = Svc::MultiplayerStateTracker();
    Peer* bob = nullptr;
    Peer* carol = nullptr;
    std::shared_ptr<IPlayer> bobs, carols;

    void Gather(const std::string& code, GameStates where) {
        ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
        ASSERT_TRUE(Finish(network->CreateLobbyAsync(code)).IsSuccess());
        bob = &AddPeer('b');
        Enter(*bob, code, false);
        carol = &AddPeer('c');
        Enter(*carol, code, false);
        ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 3; }));
        tracker->SendReadyInState(GameStates::MpPreGame);
        bob->Send(EnterStateEvent{bob->Id(), where});
        carol->Send(EnterStateEvent{carol->Id(), where});
        carol->SetOwn("AppInForeground", "bool", "false");
        bobs = network->CurrentLobby()->GetPlayer(bob->Id());
        carols = network->CurrentLobby()->GetPlayer(carol->Id());
        ASSERT_TRUE(Until([&] {
            return tracker->IsInState(*bobs, where) && tracker->IsInState(*carols, where) && !carols->AppInForeground();
        }));
    }
};

TEST_F(PreviewWait, APlayerReadingTheChallengesIntroductionIsNotPutOutAndHasTheWholeTimeOnceHeArrives) {
    // Bob still reads the challenge's introduction; so would Carol.
    Gather("EREAD", GameStates::MpChallengeReveal);
    const TimeSpan allowed = TimeSpan::FromSeconds(1);
    StateTransitionTimeout timeout(network, tracker, GameStates::MpPreGame, true);
    timeout.Start(allowed);
    ASSERT_TRUE(Until([&] { return carol->Heard<KickedEvent>(); }));
    ASSERT_TRUE(ReachedPeers({bob}));
    EXPECT_FALSE(bob->Heard<KickedEvent>()) << "he is reading";

    // He goes on, and has the same time as everybody from then on to be ready.
    const auto arrived = std::chrono::steady_clock::now();
    bob->Send(EnterStateEvent{bob->Id(), GameStates::MpPreGame});
    ASSERT_TRUE(Until([&] { return bob->Heard<KickedEvent>(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - arrived, std::chrono::duration<double>(allowed.TotalSeconds()));
    ASSERT_TRUE(ReachedPeers({carol}));
    EXPECT_EQ(carol->Count<KickedEvent>(), 1) << "put out once, however long the wait for Bob went on";
}

TEST_F(PreviewWait, APlayerWhoseGameTookLongerToShowThePreviewIsNotPutOutForIt) {
    // Both are there, still watching the preview, which their games loaded more slowly.
    Gather("ESLOW", GameStates::MpPreGame);
    StateTransitionTimeout timeout(network, tracker, GameStates::MpPreGame, true);
    timeout.Start(TimeSpan::FromSeconds(1));
    ASSERT_TRUE(Until([&] { return carol->Heard<KickedEvent>(); }));

    // Bob is ready within the time that he has once more, and so is not put out.
    bob->Send(ReadyStateEvent{bob->Id(), GameStates::MpPreGame});
    ASSERT_TRUE(Until([&] { return tracker->IsInStateAndReady(*bobs, GameStates::MpPreGame); }));
    const auto later = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    ASSERT_TRUE(Until([&] { return std::chrono::steady_clock::now() > later; }));
    ASSERT_TRUE(ReachedPeers({bob, carol}));
    EXPECT_FALSE(bob->Heard<KickedEvent>());
    EXPECT_EQ(carol->Count<KickedEvent>(), 1);
}

/// A device that is far slower than this one, on a clock of the engine's that the test moves on: the step's preview
/// started there long after it did here, and plays there at a quarter of the pace.
TEST_F(PreviewWait, APlayerWhosePreviewStartsFarLaterIsNotPutOutWhileHisGameSaysItIsStillAtIt) {
    Gather("ELATE", GameStates::MpPreGame);
    const double allowed = 4;
    StateTransitionTimeout timeout(network, tracker, GameStates::MpPreGame, true);
    timeout.Start(TimeSpan::FromSeconds(allowed));
    // Beyond twice the state's time here, every second; he has been at it a quarter of that on his own clock.
    for (int second = 1; second <= 11; ++second) {
        bob->Send(StillInStateEvent{bob->Id(), GameStates::MpPreGame, float(second) / 4});
        ASSERT_TRUE(HandledFrom(*bob));
        Skip(1);
    }
    ASSERT_TRUE(Until([&] { return carol->Heard<KickedEvent>(); })) << "she is in the background";
    ASSERT_TRUE(ReachedPeers({bob}));
    EXPECT_FALSE(bob->Heard<KickedEvent>()) << "his game is still showing him the preview";

    bob->Send(ReadyStateEvent{bob->Id(), GameStates::MpPreGame});
    ASSERT_TRUE(Until([&] { return tracker->IsInStateAndReady(*bobs, GameStates::MpPreGame); }));
    Skip(allowed * 3);
    Frames(2);
    ASSERT_TRUE(ReachedPeers({bob, carol}));
    EXPECT_FALSE(bob->Heard<KickedEvent>());
    EXPECT_EQ(carol->Count<KickedEvent>(), 1);
}

/// Bob's game stops saying that it is at the preview, as one that has frozen does; Carol's says so, but has been at it
/// for more than twice the state's time on its own clock. Both are put out, Bob only once his word is old.
TEST_F(PreviewWait, APlayerWhoseGameHasStoppedOrOverrunsItsOwnTimeIsStillPutOut) {
    Gather("ESTOP", GameStates::MpPreGame);
    carol->SetOwn("AppInForeground", "bool", "true");
    ASSERT_TRUE(Until([&] { return carols->AppInForeground(); }));
    const double allowed = 4;
    StateTransitionTimeout timeout(network, tracker, GameStates::MpPreGame, true);
    timeout.Start(TimeSpan::FromSeconds(allowed));
    for (int second = 1; second <= 9; ++second) {
        bob->Send(StillInStateEvent{bob->Id(), GameStates::MpPreGame, float(second) / 2});
        carol->Send(StillInStateEvent{carol->Id(), GameStates::MpPreGame, float(allowed * 2 + second)});
        ASSERT_TRUE(HandledFrom(*bob));
        ASSERT_TRUE(HandledFrom(*carol));
        Skip(1);
    }
    // Past the time once more: Carol's own clock says that she is long overdue.
    Frames(2);
    ASSERT_TRUE(ReachedPeers({bob, carol}));
    EXPECT_EQ(carol->Count<KickedEvent>(), 1);
    EXPECT_FALSE(bob->Heard<KickedEvent>()) << "his last word is fresh";
    Skip(allowed - 1.5);
    Frames(2);
    ASSERT_TRUE(ReachedPeers({bob}));
    EXPECT_FALSE(bob->Heard<KickedEvent>()) << "his last word is not yet the state's time old";
    Skip(2);
    ASSERT_TRUE(Until([&] { return bob->Heard<KickedEvent>(); }));
    EXPECT_EQ(carol->Count<KickedEvent>(), 1);
}

TEST_F(NetworkSystemTest, AFrozenPlayerWhoIgnoresTheKickIsPutOutAndHoldsNobodyUp) {
    const Ref<IMultiplayerStateTracker> tracker = Svc::MultiplayerStateTracker();
    network->kickGrace = std::chrono::milliseconds(200);
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EFROZ")).IsSuccess());
    Peer& bob = AddPeer('b');
    Enter(bob, "EFROZ", false);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->ConnectedPlayers().size() == 2; }));
    tracker->SendEnterState(GameStates::MpLobby);
    ASSERT_TRUE(Until([&] { return tracker->IsInState(*network->LocalPlayer(), GameStates::MpLobby); }));

    // Bob's device stops; its connection stays up.
    bob.frozen = true;
    EXPECT_FALSE(tracker->AreAllInState(GameStates::MpLobby));
    StateTransitionTimeout timeout(network, tracker, GameStates::MpLobby, false);
    timeout.Start(TimeSpan::FromSeconds(1));
    ASSERT_TRUE(Until([&] { return tracker->AreAllInState(GameStates::MpLobby); }));
    EXPECT_EQ(network->CurrentLobby()->ConnectedPlayers().size(), 1u);
    bob.frozen = false;
    EXPECT_TRUE(Until([&] { return !bob.client.IsConnectedAndReady(); })) << "the room service closed his connection";
    EXPECT_TRUE(bob.Heard<KickedEvent>());
}

/// The multiplayer lobby's place in the game, without its screens.
struct LobbyStandIn final : GameState {};

TEST_F(NetworkSystemTest, APlayerWhoLeavesBeforeTheGameIsForgottenAndOneWhoLeavesLaterIsKept) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("ELEFT")).IsSuccess());
    const std::shared_ptr<ILobby> lobby = network->CurrentLobby();
    Peer& bob = AddPeer('b');
    Enter(bob, "ELEFT", false);
    Peer& carol = AddPeer('c');
    Enter(carol, "ELEFT", false);
    ASSERT_TRUE(Until([&] { return lobby->KnownPlayers().size() == 3; }));

    // In the game, a leaver may come back to his cake.
    ASSERT_TRUE(carol.client.LeaveRoom(false));
    ASSERT_TRUE(Until([&] { return lobby->ConnectedPlayers().size() == 2; }));
    EXPECT_EQ(lobby->KnownPlayers().size(), 3u);

    // In the lobby, before the game, he is gone.
    const Ref<GameStateMachine> machine = Svc::GameStateMachine();
    machine->ReplaceState<LobbyStandIn>(GameStates::MpLobby);
    machine->CreateTransition(machine->CurrentState()->StateType(), GameStates::MpLobby);
    machine->TransitionTo(GameStates::MpLobby);
    ASSERT_EQ(machine->CurrentState()->StateType(), GameStates::MpLobby);
    ASSERT_TRUE(bob.client.LeaveRoom(false));
    ASSERT_TRUE(Until([&] { return lobby->ConnectedPlayers().size() == 1; }));
    EXPECT_EQ(lobby->KnownPlayers().size(), 2u);
    EXPECT_FALSE(lobby->GetPlayer(bob.Id()));
    EXPECT_TRUE(lobby->GetPlayer(carol.Id()));
}

TEST_F(NetworkSystemTest, EachPlayersChallengeAndResultsReachTheOthersFromThatPlayerOnly) {
    const Ref<MiniGameSequenceConfig> challenge = Assets::Load<MiniGameSequenceConfig>("Mariachi");
    Svc::GameController()->StartSession(challenge, false, false);
    const Ref<MiniGameSequence> mine = Svc::GameController()->CurrentMiniGameSequence();
    mine->SetStep(0, false);
    mine->GenerateNoInputResultsForCurrentStep();

    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("ECAKE")).IsSuccess());
    const std::shared_ptr<IPlayer> me = network->LocalPlayer();
    EXPECT_EQ(me->Sequence(), mine);
    Peer& bob = AddPeer('b');
    Enter(bob, "ECAKE", false);
    Peer& eve = AddPeer('e');
    Enter(eve, "ECAKE", false);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 3; }));
    const std::shared_ptr<IPlayer> bobs = network->CurrentLobby()->GetPlayer(bob.Id());

    // Ann's result of her first step, as everybody receives it.
    me->SendCurrentStepData();
    std::string record;
    ASSERT_TRUE(Until([&] {
        for (const NetworkMessage& m : bob.received) {
            if (m.type != typeid(PlayerEventData)) continue;
            const auto& envelope = *static_cast<const PlayerEventData*>(m.data.get());
            const auto data = NetworkEventTypes::Find(envelope.type);
            if (!data || data->type != typeid(PropertyUpdatedEvent)) continue;
            const auto update = std::static_pointer_cast<const PropertyUpdatedEvent>(data->read(envelope.data));
            if (update->key == "StepData-0") record = update->value;
        }
        return !record.empty();
    }));

    // Eve names a challenge, and sends results, in Bob's name: they are not Bob's.
    eve.SendAs(bob.Id(), AssignSequenceEvent{challenge->EnumItemGuid()});
    eve.SendAs(bob.Id(), PropertyUpdatedEvent{{"StepData-0", "text", record}});
    // Bob's results of a step that the challenge does not have, and of his first.
    bob.SetOwn("StepData-99", "text", record);
    bob.SetOwn("StepData-0", "text", record);
    ASSERT_TRUE(Until([&] { return bobs->TryGetCustomProperty<std::string>("StepData-0").has_value(); }));
    EXPECT_FALSE(bobs->Sequence() && bobs->Sequence()->Config() != challenge);
    ASSERT_TRUE(bobs->Sequence()) << "his results before his challenge build one from Ann's";
    EXPECT_TRUE(bobs->Sequence()->GetStep(0)->DataStorage()->HasParsedSerializableData());
    EXPECT_NE(bobs->Sequence(), mine);
    EXPECT_FALSE(MiniGameSequenceRepository::TryGet(bob.Id())) << "Eve's announcement in his name was dropped";

    // His own announcement puts him in the shared repository.
    bob.SendAs(bob.Id(), AssignSequenceEvent{challenge->EnumItemGuid()});
    bob.SendAs(bob.Id(), AssignSequenceEvent{"not a challenge"});
    ASSERT_TRUE(Until([&] { return bobs->Sequence() == MiniGameSequenceRepository::TryGet(bob.Id()); }));
    EXPECT_EQ(bobs->Sequence()->Config(), challenge);

    me->ClearSequence();
    ASSERT_TRUE(
        Until([&] { return bob.Heard<PlayerEventData>() && !me->TryGetCustomProperty<std::string>("StepData-0"); }));
    MiniGameSequenceRepository::Clear();
}

TEST_F(NetworkSystemTest, APlayerWhoComesBackAndSendsHisResultsAgainStillHasHisCakeHere) {
    const Ref<MiniGameSequenceConfig> challenge = Assets::Load<MiniGameSequenceConfig>("Mariachi");
    Svc::GameController()->StartSession(challenge, false, false);
    const Ref<MiniGameSequence> mine = Svc::GameController()->CurrentMiniGameSequence();
    mine->SetStep(0, false);
    mine->GenerateNoInputResultsForCurrentStep();
    const std::string record = *mine->GetStep(0)->DataStorage()->ToJsonRecord();
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EAGIN")).IsSuccess());
    Peer& bob = AddPeer('b');
    Enter(bob, "EAGIN", false);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 2; }));
    const std::shared_ptr<IPlayer> bobs = network->CurrentLobby()->GetPlayer(bob.Id());
    const auto hasFirstStep = [&] {
        return bobs->Sequence() && bobs->Sequence()->GetStep(0)->DataStorage()->HasParsedSerializableData() &&
               bobs->Sequence()->GenerationResults()->IsStepGenerated(bobs->Sequence()->GetStep(0));
    };
    bob.SendAs(bob.Id(), AssignSequenceEvent{challenge->EnumItemGuid()});
    bob.SetOwn("StepData-0", "text", record);
    ASSERT_TRUE(Until(hasFirstStep));

    // His device is lost and comes back, names his challenge again, and sends again what it had sent.
    ASSERT_TRUE(bob.client.Disconnect());
    ASSERT_TRUE(Until([&] { return !bobs->IsConnected(); }));
    ASSERT_TRUE(bob.client.Connect(servers.RoomsAddress(), "", servers.TicketFor(std::string(40, 'b'))));
    ASSERT_TRUE(Until([&] { return bob.client.IsConnectedAndReady(); }));
    ASSERT_TRUE(bob.client.JoinRoom("EAGIN"));
    ASSERT_TRUE(Until([&] { return bob.client.InRoom(); }));
    bob.SetOwn("HasFullyJoined", "bool", "true");
    ASSERT_TRUE(Until([&] { return bobs->IsConnected(); }));
    bob.SendAs(bob.Id(), AssignSequenceEvent{challenge->EnumItemGuid()});
    bob.SetOwn("StepData-0", "text", record);
    ASSERT_TRUE(HandledFrom(bob));
    EXPECT_TRUE(hasFirstStep()) << "his cake is not an empty plate here";
    MiniGameSequenceRepository::Clear();
}

TEST_F(NetworkSystemTest, AnOldRoomsChallengesAndResultsServeNoLaterRoom) {
    const Ref<MiniGameSequenceConfig> challenge = Assets::Load<MiniGameSequenceConfig>("Mariachi");
    Svc::GameController()->StartSession(challenge, false, false);
    const Ref<MiniGameSequence> mine = Svc::GameController()->CurrentMiniGameSequence();
    mine->SetStep(0, false);
    mine->GenerateNoInputResultsForCurrentStep();
    const std::string record = *mine->GetStep(0)->DataStorage()->ToJsonRecord();
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    Peer& bob = AddPeer('b');
    for (const std::string code : {"EONCE", "ETWIC"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(Finish(network->CreateLobbyAsync(code)).IsSuccess());
        Enter(bob, code, false);
        ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 2; }));
        const std::shared_ptr<IPlayer> bobs = network->CurrentLobby()->GetPlayer(bob.Id());
        bob.SendAs(bob.Id(), AssignSequenceEvent{challenge->EnumItemGuid()});
        ASSERT_TRUE(Until([&] { return bool(bobs->Sequence()); }));
        EXPECT_FALSE(bobs->Sequence()->GetStep(0)->DataStorage()->HasParsedSerializableData())
            << "nothing of an earlier room's cake";
        bob.SetOwn("StepData-0", "text", record);
        ASSERT_TRUE(Until([&] { return bobs->Sequence()->GetStep(0)->DataStorage()->HasParsedSerializableData(); }));
        ASSERT_TRUE(Finish(network->LeaveLobbyAsync()).IsSuccess());
        EXPECT_FALSE(MiniGameSequenceRepository::TryGet(bob.Id())) << "the room's challenges went with it";
        ASSERT_TRUE(bob.client.LeaveRoom(false));
        ASSERT_TRUE(Until([&] { return bob.client.GetState() == RoomClient::State::OnMaster; }));
    }

    // A player's sequence of one challenge is not given out for another.
    const Ref<MiniGameSequenceConfig> other = Assets::Load<MiniGameSequenceConfig>("PetitDejeuner");
    MiniGameSequenceRepository::GetOrCreate(bob.Id(), challenge, false);
    EXPECT_EQ(MiniGameSequenceRepository::GetOrCreate(bob.Id(), other, false)->Config(), other);
    MiniGameSequenceRepository::Clear();
}

TEST_F(NetworkSystemTest, ResultsThatComeOutOfOrderAreBuiltOnlyOnceEveryStepBeforeThemHasCome) {
    const Ref<MiniGameSequenceConfig> challenge = Assets::Load<MiniGameSequenceConfig>("Mariachi");
    Svc::GameController()->StartSession(challenge, false, false);
    const Ref<MiniGameSequence> mine = Svc::GameController()->CurrentMiniGameSequence();
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EORDR")).IsSuccess());
    const std::shared_ptr<IPlayer> me = network->LocalPlayer();
    Peer& bob = AddPeer('b');
    Enter(bob, "EORDR", false);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 2; }));
    const std::shared_ptr<IPlayer> bobs = network->CurrentLobby()->GetPlayer(bob.Id());

    // Ann's results of her first two steps, as Bob receives them.
    std::map<std::string, std::string> records;
    for (int step = 0; step < 2; ++step) {
        mine->SetStep(step, true);
        mine->GenerateNoInputResultsForCurrentStep();
        me->SendCurrentStepData();
    }
    ASSERT_TRUE(Until([&] {
        for (const NetworkMessage& m : bob.received) {
            if (m.type != typeid(PlayerEventData)) continue;
            const auto& envelope = *static_cast<const PlayerEventData*>(m.data.get());
            const auto data = NetworkEventTypes::Find(envelope.type);
            if (!data || data->type != typeid(PropertyUpdatedEvent)) continue;
            const auto update = std::static_pointer_cast<const PropertyUpdatedEvent>(data->read(envelope.data));
            records[update->key] = update->value;
        }
        return records.contains("StepData-0") && records.contains("StepData-1");
    }));

    // Bob comes back and his values arrive the second step first, as a rejoin may deliver them.
    bob.SetOwn("StepData-1", "text", records["StepData-1"]);
    ASSERT_TRUE(Until([&] { return bobs->TryGetCustomProperty<std::string>("StepData-1").has_value(); }));
    ASSERT_TRUE(bobs->Sequence());
    const Ref<SequenceGenerationResults> built = bobs->Sequence()->GenerationResults();
    EXPECT_FALSE(built->IsStepGenerated(bobs->Sequence()->GetStep(0))) << "the first step is built without its record";
    EXPECT_FALSE(built->IsStepGenerated(bobs->Sequence()->GetStep(1)));
    bob.SetOwn("StepData-0", "text", records["StepData-0"]);
    ASSERT_TRUE(Until([&] { return bobs->TryGetCustomProperty<std::string>("StepData-0").has_value(); }));
    EXPECT_TRUE(built->IsStepGenerated(bobs->Sequence()->GetStep(0)));
    EXPECT_TRUE(built->IsStepGenerated(bobs->Sequence()->GetStep(1)));
    MiniGameSequenceRepository::Clear();
}

}
}

namespace Corvane::Project {
namespace {

using namespace RoomTests;

struct StandIn final : GameState {};

TEST_F(NetworkSystemTest, TrafficIsCountedInKilobytesFromTheSessionsAndTheStepsStart) {
    const auto provider = ServiceLocator::GetInstance<INetworkAnalyticsDataProvider>();
    const auto skein = provider.As<SkeinAnalyticsDataProvider>();
    ASSERT_TRUE(skein) << "the room service's figures, not the simulation's";
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EBYTE")).IsSuccess());
    EXPECT_EQ(skein->NetworkRegion(), "europe");
    // Before any session, from the start of the connection.
    EXPECT_EQ(skein->SessionBytesSent(), skein->BytesOut() / 1000);
    EXPECT_EQ(skein->SessionBytesReceived(), skein->BytesIn() / 1000);

    const Ref<GameStateMachine> machine = Svc::GameStateMachine();
    machine->ReplaceState<StandIn>(GameStates::MpPreSession);
    machine->ReplaceState<StandIn>(GameStates::MpPreGame);
    machine->CreateTransition(machine->CurrentState()->StateType(), GameStates::MpPreSession);
    machine->CreateTransition(GameStates::MpPreSession, GameStates::MpPreGame);
    machine->TransitionTo(GameStates::MpPreSession);
    const std::int64_t sessionOut = skein->BytesOut();
    // Some 20 kilobytes that do not compress, in pieces.
    Random random(7);
    std::string noise(20'000, ' ');
    for (char& c : noise) c = char('a' + random.Range(0, 26));
    ASSERT_TRUE(network->SendEvent(AssignSequenceEvent{noise}).IsSuccess());
    // It leaves from the network thread.
    ASSERT_TRUE(Until([&] { return skein->BytesOut() - sessionOut > 10'000 && skein->BytesIn() > sessionOut; }));
    machine->TransitionTo(GameStates::MpPreGame);
    const std::int64_t stepOut = skein->BytesOut(), stepIn = skein->BytesIn();
    ASSERT_TRUE(network->SendEvent(AssignSequenceEvent{noise.substr(0, 2'000)}).IsSuccess());
    ASSERT_TRUE(Until([&] { return skein->BytesIn() > stepIn + 1'000 && skein->BytesOut() > stepOut + 1'000; }));

    EXPECT_EQ(skein->SessionBytesSent(), int((skein->BytesOut() - sessionOut) / 1000));
    EXPECT_EQ(skein->CurrentMiniGameBytesSent(), int((skein->BytesOut() - stepOut) / 1000));
    EXPECT_EQ(skein->CurrentMiniGameBytesReceived(), int((skein->BytesIn() - stepIn) / 1000));
    EXPECT_GE(skein->CurrentMiniGameBytesSent(), 1);
    EXPECT_LT(skein->CurrentMiniGameBytesSent(), skein->SessionBytesSent());
    const auto facts = provider->NetworkAnalyticsFacts();
    EXPECT_EQ(facts.region, "europe");
    EXPECT_EQ(facts.playerCount, 1);
    EXPECT_EQ(facts.sessionTraffic.kilobytesSent, skein->SessionBytesSent());
}

TEST(LocalServices, TheSimulationReportsNoTrafficAndRefusesLag) {
    LocalLagSimulator lag;
    lag.SetLag(100);
    EXPECT_EQ(lag.Lag(), 0);
    EXPECT_FALSE(lag.IsEnabled());
    LocalAnalyticsDataProvider traffic;
    EXPECT_EQ(traffic.NetworkRegion(), "Local");
    EXPECT_EQ(traffic.SessionBytesSent() + traffic.CurrentMiniGameBytesReceived(), 0);
}

}
}

namespace Corvane::Project {
namespace {}
}

namespace Corvane::Project::RoomTests {

TEST_F(NetworkSystemTest, AnAdmissionSaysWhyItLetThePlayerIn) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    Peer& hal = AddPeer('h');
    Enter(hal, "EWHYS", true);
    ASSERT_TRUE(Finish(network->JoinLobbyAsync("EWHYS")).IsSuccess());
    const std::pair<RequestJoinReason, const char*> cases[] = {
        {RequestJoinReason::Allowed, "Allowed because game has not started yet"},
        {RequestJoinReason::Reconnect, "Allowed because this is a reconnecting player"},
    };
    for (const auto& [admission, reason] : cases) {
        hal.admission = admission;
        const Result<> admitted = Finish(Svc::MultiplayerGateKeeper()->IsAllowedToJoin());
        ASSERT_TRUE(admitted.IsSuccess());
        EXPECT_EQ(admitted.Reasons(), std::vector<std::string>{reason});
    }
}

}

namespace Corvane::Project {
namespace {

using namespace RoomTests;

TEST_F(NetworkSystemTest, APlayersValueSetOnceTheRoomIsGoneIsWarnedOfAndNoErrorOfTheGames) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EGONE")).IsSuccess());
    const std::shared_ptr<IPlayer> me = network->LocalPlayer();
    TakeWarnings();
    // As a kicked player's screens still set his values while the game takes him out of the room.
    ASSERT_TRUE(Finish(network->DisconnectAsync()).IsSuccess());
    me->SetDisplayName("Ann");
    me->AssignSequence(MiniGameSequenceConfigs::GetClassicSequenceConfigs().front());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("Unable to send player event")).Times(2));
}

}
}
