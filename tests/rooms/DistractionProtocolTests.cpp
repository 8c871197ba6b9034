// The distraction turn on the real servers: who may decide, what every device ends with, and the bookkeeping.

#include "engine/core/Time.h"
#include "game/distractions/Distraction.h"
#include "game/flow/CleanUpUtilities.h"
#include "game/flow/GameStateMachine.h"
#include "game/multiplayer/distractions/DistractionProtocol.h"
#include "game/multiplayer/distractions/DistractionProviders.h"
#include "game/ui/windows/WindowService.h"
#include "tests/rooms/RoomPeers.h"
#include "tests/support/Guest.h"

namespace Corvane::Project {
namespace {

using RoomTests::Peer;
using Manager = MultiplayerDistractionManager;
using testing::ElementsAre;
using namespace StateTrackerEvents;

// A config type of the test's own, so that the protocol can be played without depending on any
// real distraction. The class below pairs it with a distraction that adds no behaviour.
class PrankConfig : public DistractionConfig {
public:
    static void Reflect(TypeBuilder<PrankConfig>& type) { type.Base<DistractionConfig>().Record(); }
};
class PrankDistraction final : public BaseDistraction<PrankConfig, IMiniGame> {};

// Plays the distraction turn between this device and scripted peers. An assignment goes out
// through the manager and takes effect when it comes back from the server, after which the
// distractor's accept or reject closes the turn. The tracker counts along. Tests that something
// did not happen first flush the messages, with HandledFrom, HeardItself or ReachedPeers, so that
// silence means something.
struct DistractionProtocolTest : RoomTests::NetworkSystemTest {
    DistractionProtocolTest() {
        // Both registrations come before the content, whose items name PrankConfig as their type.
        Types::Add<PrankConfig, PrankDistraction>();
        DistractionKinds::Add<PrankConfig, PrankDistraction>();
        AddContent(R"(
Enum TestDistractions:
  base: DistractionConfigs
  items:
    PrankConfig Smoke: {displayNameKey: Distractions.FireInTheKitchen.Title, target: OtherPlayers}
    PrankConfig Swap: {displayNameKey: Distractions.Replaced.Title}
)");
        // The services are known by their interfaces; the casts reach the concrete classes, whose
        // nested events and tallies the tests use.
        manager = Svc::MultiplayerDistractionManager().As<Manager>();
        tracker = Svc::MultiplayerDistractionTracker().As<MultiplayerDistractionTracker>();
    }

    static Ref<DistractionConfig> Config(const std::string& name) { return Assets::Load<DistractionConfig>(name); }
    // Looks the player up in the current lobby at each call, so the answer changes when the peer
    // leaves. Callers that may ask after a departure check it for null.
    std::shared_ptr<IPlayer> PlayerOf(const Peer& peer) const { return network->CurrentLobby()->GetPlayer(peer.Id()); }
    // Keeps the order of the players, which the ElementsAre checks rely on.
    static std::vector<std::string> Guids(const IMultiplayerDistractionManager::Players& players) {
        std::vector<std::string> guids;
        for (const auto& player : players) guids.push_back(player->GetGuid());
        return guids;
    }

    /// The game hosts, and Bob and Cat join.
    void HostWithBobAndCat(const std::string& code) {
        ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
        ASSERT_TRUE(Finish(network->CreateLobbyAsync(code)).IsSuccess());
        bob = &AddPeer('b');
        cat = &AddPeer('c');
        Enter(*bob, code, false);
        Enter(*cat, code, false);
        ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 3; }));
    }
    /// Hands the turn to a peer and waits until the game has it back.
    void AssignTo(Peer& peer, const std::string& config) {
        manager->AssignDistraction(PlayerOf(peer), Config(config));
        // An earlier turn could still be open, so the config is compared too. The wait does not
        // look at the distractor.
        ASSERT_TRUE(Until([&] { return manager->IsTurnOpen() && manager->GetDistractionConfig() == Config(config); }));
    }
    // The routine is a local and lives until the wait is over. The result is false if the steps
    // did not end in time.
    bool Run(Steps steps) {
        const Routine routine = Routine::Start(std::move(steps));
        return Until([&] { return routine.Ended(); });
    }
    /// Lets the servers carry whatever is under way; a second of frames.
    void Settle() {
        // Each Until with a condition that is true at once lets one frame pass, so sixty of them
        // make the second.
        for (int i = 0; i < 60; ++i) Until([] { return true; });
    }

    Ref<Manager> manager;
    Ref<MultiplayerDistractionTracker> tracker;
    // Borrowed from AddPeer and null until a test has added them. Tests in which a peer hosts set
    // only cat, or neither.
    Peer* bob = nullptr;
    Peer* cat = nullptr;
};

TEST_F(DistractionProtocolTest, OnlyTheDistractorDecidesAndALateWordChangesNothing) {
    HostWithBobAndCat("EDIST");
    // Calls the manager directly instead of AssignTo, to see the moment before the assignment has
    // come back.
    manager->AssignDistraction(PlayerOf(*bob), Config("Swap"));
    EXPECT_FALSE(manager->Distractor()) << "the host's own assignment counts when it comes back";
    ASSERT_TRUE(Until([&] { return bool(manager->Distractor()); }));
    EXPECT_EQ(manager->Distractor()->GetGuid(), bob->Id());
    EXPECT_TRUE(manager->Targets().empty());
    EXPECT_TRUE(Until([&] {
        return bob->Heard<Manager::AssignDistractionEvent>() && cat->Heard<Manager::AssignDistractionEvent>();
    }));

    // Cat is not the distractor, nor the host.
    cat->Send(Manager::AcceptDistractionEvent{{bob->Id()}});
    cat->Send(Manager::RejectDistractionEvent{});
    // Nor may anybody but the host hand out a turn.
    cat->Send(Manager::AssignDistractionEvent{cat->Id(), Config("Smoke")});
    // Cat's three messages have been handled once this succeeds, so the unchanged flags below show
    // that they were refused and not merely late.
    ASSERT_TRUE(HandledFrom(*cat));
    EXPECT_FALSE(manager->Accepted() || manager->Rejected());
    bob->Send(Manager::AcceptDistractionEvent{{cat->Id()}});
    ASSERT_TRUE(Until([&] { return manager->Accepted(); }));
    EXPECT_FALSE(manager->Rejected());
    EXPECT_THAT(Guids(manager->Targets()), ElementsAre(cat->Id()));
    // Still Swap, so the Smoke that Cat tried to assign has not replaced it.
    EXPECT_EQ(manager->GetDistractionConfig(), Config("Swap"));

    // Bob changes his mind too late, and leaves: the turn was decided, so the host turns nothing down.
    int fromTheHost = 0;
    const std::string me = network->LocalPlayer()->GetGuid();
    auto heard = network->Subscribe<Manager::RejectDistractionEvent>({Unowned, [&](const auto&) {
                                                                          const auto sender =
                                                                              network->CurrentEventSender();
                                                                          if (sender && sender->guid == me)
                                                                              ++fromTheHost;
                                                                      }});
    bob->Send(Manager::RejectDistractionEvent{});
    ASSERT_TRUE(bob->client.Disconnect());
    // A departed player may be gone from the lobby or still listed as disconnected; either will
    // do.
    ASSERT_TRUE(Until([&] { return !PlayerOf(*bob) || !PlayerOf(*bob)->IsConnected(); }));
    for (int i = 0; i < 5; ++i) Settle();
    ASSERT_TRUE(HeardItself());
    // Ends the subscription, whose handler holds references to locals of this test.
    heard.Reset();
    EXPECT_TRUE(manager->Accepted());
    EXPECT_FALSE(manager->Rejected());
    EXPECT_EQ(fromTheHost, 0);

    manager->ConsumeDistraction();
    EXPECT_FALSE(manager->Accepted() || manager->Rejected());
    EXPECT_THAT(Guids(manager->Targets()), ElementsAre(cat->Id())) << "only the flags are consumed";
}

TEST_F(DistractionProtocolTest, TheHostTurnsDownATurnThatNobodyCanDecide) {
    HostWithBobAndCat("EGONE");
    // Bob leaves while deciding.
    AssignTo(*bob, "Smoke");
    ASSERT_TRUE(bob->client.Disconnect());
    ASSERT_TRUE(Until([&] { return manager->Rejected(); }));
    EXPECT_FALSE(manager->Accepted());
    // The host's word reaches Cat in its own time; then nothing more comes.
    EXPECT_TRUE(Until([&] { return cat->Count<Manager::RejectDistractionEvent>() >= 1; }));
    Settle();
    ASSERT_TRUE(ReachedPeers({cat}));
    EXPECT_EQ(cat->Count<Manager::RejectDistractionEvent>(), 1);

    // Cat never decides: once the time is up, the host turns it down, once.
    AssignTo(*cat, "Swap");
    EXPECT_FALSE(manager->Rejected()) << "a new assignment opens a new turn";
    const float assigned = Time::UnscaledNow();
    // Skips to one second before the limit and lets the rest pass in frames, so the check below
    // can show that the host did not turn the turn down early.
    Skip(Manager::DecisionTimeLimit - 1);
    ASSERT_TRUE(Until([&] { return manager->Rejected(); }));
    EXPECT_GE(Time::UnscaledNow() - assigned, Manager::DecisionTimeLimit);
    // Cat's count runs on from the first turn: one rejection for Bob's departure and one for the
    // time limit make two.
    EXPECT_TRUE(Until([&] { return cat->Count<Manager::RejectDistractionEvent>() >= 2; }));
    Settle();
    ASSERT_TRUE(ReachedPeers({cat}));
    EXPECT_EQ(cat->Count<Manager::RejectDistractionEvent>(), 2);

    // The one who cannot decide is never drawn: Bob has gone.
    const auto drawer = ServiceLocator::GetInstance<IDistractionTargetProvider>();
    // The draw is random, hence the many tries. If Bob were still one of three equally likely
    // players, forty draws would miss him about once in eleven million runs.
    for (int i = 0; i < 40; ++i) EXPECT_NE(drawer->Provide()->GetGuid(), bob->Id());
}

TEST_F(DistractionProtocolTest, TheTrackerCountsTurnsAndRanksByTheTimesAPlayerWasHandedOne) {
    HostWithBobAndCat("ETALLY");
    tracker->Clear();
    // Fills the tallies with a row for each player and each config, all at zero. It runs after the
    // peers have joined, so that they have rows too.
    tracker->PopulateData();
    const auto me = network->LocalPlayer()->GetGuid();
    EXPECT_EQ(tracker->Received().Entries().size(), 3u);
    EXPECT_EQ(tracker->Used().Entries().size(), DistractionConfigs::Values()->Items().size());
    // All at zero: ties go to the first config and the first player of the room.
    EXPECT_EQ(tracker->GetMostUsedDistraction(), tracker->Used().Entries().front().first);
    EXPECT_EQ(tracker->GetLeastUsedDistraction(), tracker->Used().Entries().front().first);
    EXPECT_EQ(tracker->GetMostTargetedPlayer()->GetGuid(), me);

    // Three turns follow: Bob is handed Swap and accepts it against Cat, Bob is handed Swap again
    // and refuses, and Cat is handed Smoke and accepts it against Bob and this player.
    AssignTo(*bob, "Swap");
    bob->Send(Manager::AcceptDistractionEvent{{cat->Id()}});
    ASSERT_TRUE(Until([&] { return manager->Accepted(); }));
    AssignTo(*bob, "Swap");
    bob->Send(Manager::RejectDistractionEvent{});
    ASSERT_TRUE(Until([&] { return manager->Rejected(); }));
    AssignTo(*cat, "Smoke");
    cat->Send(Manager::AcceptDistractionEvent{{bob->Id(), me}});
    ASSERT_TRUE(Until([&] { return manager->Accepted(); }));

    // A use counts when the turn is handed out, so the Swap that Bob refused is included.
    EXPECT_EQ(tracker->Used().Amount(Config("Swap")), 2);
    EXPECT_EQ(tracker->GetMostUsedDistraction(), Config("Swap"));
    // Smoke stands at one and the configs never handed out at zero, so only Swap is ruled out
    // here.
    EXPECT_NE(tracker->GetLeastUsedDistraction(), Config("Swap"));
    EXPECT_EQ(tracker->AcceptedBy().Entries()[1].second.CalculateTotal(), 1) << "Bob accepted one";
    EXPECT_EQ(tracker->RejectedBy().Entries()[1].second.Amount(Config("Swap")), 1);
    EXPECT_EQ(tracker->Targeted().Entries()[2].second.Amount(Config("Swap")), 1) << "Cat was Bob's victim";
    EXPECT_EQ(tracker->Targeted().Entries()[0].second.Amount(Config("Smoke")), 1);
    // "Targeted" counts who was handed a distraction: Bob twice, Cat once, the host never.
    EXPECT_EQ(tracker->GetMostTargetedPlayer()->GetGuid(), bob->Id());
    EXPECT_EQ(tracker->GetLeastTargetedPlayer()->GetGuid(), me);

    tracker->Clear();
    EXPECT_TRUE(tracker->Used().Entries().empty());
    // With no rows, asking for a distraction throws, while asking for a player gives null. Callers
    // have to treat the two differently.
    EXPECT_THROW(tracker->GetMostUsedDistraction(), InvalidOperationError);
    EXPECT_FALSE(tracker->GetMostTargetedPlayer());
}

TEST_F(DistractionProtocolTest, AnAssignmentToAnUnknownPlayerIsNotCounted) {
    HostWithBobAndCat("EWHOM");
    tracker->Clear();
    tracker->PopulateData();
    // The guest is not in the room, so the turn opens but its distractor cannot be found.
    manager->AssignDistraction(std::make_shared<Guest>("nobody"), Config("Swap"));
    ASSERT_TRUE(Until([&] { return manager->IsTurnOpen(); }));
    EXPECT_FALSE(manager->Distractor());
    EXPECT_EQ(tracker->Used().Amount(Config("Swap")), 0);
    // Nobody can take it, and the host turns it down at the next departure.
    ASSERT_TRUE(cat->client.Disconnect());
    ASSERT_TRUE(Until([&] { return manager->Rejected(); }));
    EXPECT_TRUE(tracker->RejectedBy().Entries().front().second.CalculateTotal() == 0);
}

TEST_F(DistractionProtocolTest, AHostWhoLeavesBeforeAssigningIsReplacedByOneWhoAssignsOnce) {
    ASSERT_TRUE(Run(CleanUpUtilities::UnloadSplashScreenEnumerator()));
    Peer& host = AddPeer('h');
    Enter(host, "EHOST", true);
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->JoinLobbyAsync("EHOST")).IsSuccess());
    // Said again for the newcomer, as the host's device does.
    host.SetOwn("HasFullyJoined", "bool", "true");
    cat = &AddPeer('c');
    Enter(*cat, "EHOST", false);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 3; }));
    // No step in this test offers distractions, so one is forced; the provider would otherwise
    // have nothing to give once this device becomes host.
    ServiceLocator::GetInstance<IDistractionProvider>()->ForceDistraction(Config("Swap"));

    // Everybody arrives in the turn, and the host leaves before its word.
    const Ref<GameStateMachine> machine = Svc::GameStateMachine();
    machine->CreateTransition(machine->CurrentState()->StateType(), GameStates::MpDistraction);
    machine->TransitionTo(GameStates::MpDistraction);
    for (Peer* peer : {&host, cat}) peer->Send(EnterStateEvent{peer->Id(), GameStates::MpDistraction});
    // All three have arrived before the host goes, so no further arrival can prompt the
    // assignment. The new host has to make it because the old one left.
    ASSERT_TRUE(Until([&] { return Svc::MultiplayerStateTracker()->AreAllInState(GameStates::MpDistraction); }));
    Settle();
    ASSERT_TRUE(HeardItself()) << "an assignment of its own would have come back";
    EXPECT_FALSE(manager->IsTurnOpen()) << "a player who is not the host assigns nothing";
    ASSERT_TRUE(host.client.Disconnect());

    ASSERT_TRUE(Until([&] { return manager->IsTurnOpen(); }));
    Settle();
    ASSERT_TRUE(ReachedPeers({cat}));
    // Exactly one: taking over as host must not assign a second time.
    EXPECT_EQ(cat->Count<Manager::AssignDistractionEvent>(), 1);
    EXPECT_NE(manager->Distractor()->GetGuid(), host.Id()) << "the one who left cannot decide";
    // The draw may fall on this player or on Cat, and the state that follows depends on which, so
    // either is accepted.
    const GameStates now = machine->CurrentState()->StateType();
    EXPECT_TRUE(now == GameStates::MpDistractionConfirm || now == GameStates::MpDistractionAppear) << EnumName(now);
}

/// This device joins a peer's room and enters the turn; the peer hosts.
struct KickedInTurnTest : DistractionProtocolTest {
    // The peer is added while the fixture is built, but it enters a room only in
    // JoinAndEnterTheTurn.
    Peer& host = AddPeer('h');
    Ref<GameStateMachine> machine = Svc::GameStateMachine();

    // The peer opens the room first, so that this device joins as a guest. It ends once the host
    // has heard the arrival in the turn, which means that the host's next messages meet a device
    // already in the state.
    void JoinAndEnterTheTurn(const std::string& code) {
        ASSERT_TRUE(Run(CleanUpUtilities::UnloadSplashScreenEnumerator()));
        Enter(host, code, true);
        ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
        ASSERT_TRUE(Finish(network->JoinLobbyAsync(code)).IsSuccess());
        host.SetOwn("HasFullyJoined", "bool", "true");
        Svc::MultiplayerSessionTracker()->UpdateSession();
        machine->CreateTransition(Current(), GameStates::MpDistraction);
        machine->TransitionTo(GameStates::MpDistraction);
        ASSERT_TRUE(Until([&] { return host.Heard<EnterStateEvent>(); }));
    }
    GameStates Current() const { return machine->CurrentState()->StateType(); }
    static bool Asked() {
        // The popup may not have been created yet, so its existence is checked before its state is
        // read.
        const Ref<WindowID> popup = WindowID::GenericMessagePopup();
        return popup->Exists() && popup->State() == WindowState::Shown;
    }
    // Addressed to this device's actor alone.
    void Kick() { host.Send(KickedEvent{}, {network->Client().LocalPlayer().actor}); }
};

TEST_F(KickedInTurnTest, TheTurnHandedOutAsThePlayerIsKickedDoesNotMoveHimOnUnderTheQuestion) {
    JoinAndEnterTheTurn("EKICD");
    // Looked up before the kick, while the lobby can still be asked for its players.
    const std::shared_ptr<IPlayer> distractor = PlayerOf(host);
    // The host puts this player out and, in the same breath, orders the room on and hands the turn to somebody.
    Kick();
    host.Send(DoTransitionEvent{GameStates::MpDistractionAppear}, {network->Client().LocalPlayer().actor});
    ASSERT_TRUE(Until(Asked));
    // Raises the manager's signal directly, so that the assignment is sure to arrive while the
    // question is up, whatever the kick has done to the room's messages.
    manager->DistractionAssigned.Dispatch(distractor, Config("Swap"));
    Settle();
    EXPECT_EQ(Current(), GameStates::MpDistraction) << "moved on under the question";
    EXPECT_TRUE(Asked());
}

TEST_F(KickedInTurnTest, TheDecisionThatComesWithTheKickDoesNotMoveTheOthersWaitOnUnderTheQuestion) {
    JoinAndEnterTheTurn("EKICE");
    // The host hands the turn to itself, which puts this device among those who wait, in
    // MpDistractionAppear.
    host.Send(Manager::AssignDistractionEvent{host.Id(), Config("Swap")});
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpDistractionAppear; }));
    Settle();
    Kick();
    // Sent right behind the kick, so the decision that would normally end the wait comes while the
    // player is being put out.
    host.Send(Manager::RejectDistractionEvent{});
    ASSERT_TRUE(Until(Asked));
    Settle();
    EXPECT_EQ(Current(), GameStates::MpDistractionAppear) << "moved on under the question";
    EXPECT_TRUE(Asked());
}

TEST_F(DistractionProtocolTest, TheProvidersDrawOrGiveWhatADeveloperForced) {
    HostWithBobAndCat("EPICK");
    auto& distractions = *ServiceLocator::GetInstance<IDistractionProvider>().As<DistractionProvider>();
    EXPECT_FALSE(distractions.HasDistractionsAvailable()) << "no step offers any";
    // Asking without anything available is an error and not an empty answer, so callers check
    // HasDistractionsAvailable first.
    EXPECT_THROW(distractions.Provide(), ArgumentError);
    distractions.ForceDistraction(Config("Swap"));
    EXPECT_TRUE(distractions.HasDistractionsAvailable());
    EXPECT_EQ(distractions.Provide(), Config("Swap"));
    // The tweak's name is the translated title followed by the asset's name in brackets.
    EXPECT_EQ(DistractionProvider::TweakName(Config("Smoke")), "Fire in the kitchen (Smoke)");

    // "Next" and "Previous" go round the room, and start from either end.
    auto& players = *ServiceLocator::GetInstance<IDistractionTargetProvider>().As<DistractionTargetProvider>();
    const std::string me = network->LocalPlayer()->GetGuid();
    std::vector<std::string> forced;
    // Four steps in a room of three show the wrap: this player, Bob, Cat and then this player
    // again.
    for (int i = 0; i < 4; ++i) {
        players.NextPlayerTweak();
        forced.push_back(players.ForcedPlayer()->GetGuid());
    }
    EXPECT_THAT(forced, ElementsAre(me, bob->Id(), cat->Id(), me));
    // With nobody forced, a step back begins at the end of the list, with Cat; the next one
    // reaches Bob, whom Provide then gives without drawing.
    players.ForceTarget(nullptr);
    players.PreviousPlayerTweak();
    EXPECT_EQ(players.ForcedPlayer()->GetGuid(), cat->Id());
    players.PreviousPlayerTweak();
    EXPECT_EQ(players.Provide()->GetGuid(), bob->Id());

    // A forced player who has gone is passed over.
    ASSERT_TRUE(bob->client.Disconnect());
    ASSERT_TRUE(Until([&] { return players.Players().size() == 2; }));
    for (int i = 0; i < 20; ++i) EXPECT_NE(players.Provide()->GetGuid(), bob->Id());
}

}
}
