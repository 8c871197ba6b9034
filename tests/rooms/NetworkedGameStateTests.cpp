// The base of the multiplayer states, on the real room service: its barrier, the host's orders, and what a kick or a
// lost connection leads to.

#include "app/config/GlobalConfiguration.h"
#include "engine/render/Texture.h"
#include "engine/scene/Application.h"
#include "game/boot/SplashScreen.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/sequence/MiniGameSequenceRepository.h"
#include "game/multiplayer/NetworkedGameState.h"
#include "game/multiplayer/session/ReconnectCurrentIndexEvent.h"
#include "game/multiplayer/session/TimeInBackgroundController.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/messages/GenericMessagePopup.h"
#include "game/ui/windows/WindowService.h"
#include "tests/rooms/RoomPeers.h"
#include "tests/support/Finger.h"

namespace Corvane::Project {
namespace {

using namespace RoomTests;
using namespace StateTrackerEvents;

/// A multiplayer state that only counts what its base tells it.
struct CountingState final : NetworkedGameState {
    int allIn = 0, allReady = 0, cleanedUp = 0;
    bool allowReconnect = true;

    using NetworkedGameState::NotifyReady;
    using NetworkedGameState::SendEvent;
    using NetworkedGameState::TransitionAllTo;

    bool AllowReconnect() const override { return allowReconnect; }
    void OnAllPlayersInState() override { ++allIn; }
    void OnAllPlayersReadyInState() override { ++allReady; }
    Steps DisconnectCleanupEnumerator() override {
        ++cleanedUp;
        co_return;
    }
};

/// Where the settings would be.
struct Aside final : GameState {};

/// A state that, as the game's own do, sets itself up after its base's entry, and needs that once everybody is there.
struct SetUpAfterItsBase final : NetworkedGameState {
    bool setUp = false;
    std::optional<bool> setUpWhenAllIn;
    void EnterState(GameStates previous) override {
        setUp = false;
        NetworkedGameState::EnterState(previous);
        setUp = true;
    }
    void OnAllPlayersInState() override { setUpWhenAllIn = setUp; }
};

struct NetworkedStateTest : NetworkSystemTest {
    Ref<GameStateMachine> machine = Svc::GameStateMachine();
    Ref<CountingState> lobbyState = machine->ReplaceState<CountingState>(GameStates::MpLobby);
    Ref<CountingState> preSession = machine->ReplaceState<CountingState>(GameStates::MpPreSession);
    /// Each state entered, with whether a saved session was there to rejoin at that moment.
    std::vector<std::pair<GameStates, bool>> entered;

    NetworkedStateTest() {
        // The messages are tapped, so nothing may lie over them.
        if (const auto splash = SplashScreen::Instance()) splash->Hide();
        for (const GameStates from : {machine->CurrentState()->StateType(), GameStates::MainMenu})
            machine->CreateTransition(from, GameStates::MpLobby);
        machine->CreateTransition(GameStates::MpLobby, GameStates::MpPreSession);
        machine->OnAnyStateChangedEvent.Subscribe({Unowned, [this](Ref<IState>, Ref<IState> state) {
                                                       entered.emplace_back(
                                                           GameStates(state->StateId()),
                                                           Svc::MultiplayerSessionTracker()->HasUnfinishedSession());
                                                   }});
    }

    GameStates Current() const { return machine->CurrentState()->StateType(); }

    /// The message on screen, by its text's key; empty when none is shown.
    std::string ShownMessage() const {
        if (!Svc::Window()->IsOpen(WindowID::GenericMessagePopup())) return "";
        const auto popup = WindowID::GenericMessagePopup()->GetWindow()->GetComponent<GenericMessagePopup>();
        return popup && popup->Context() ? popup->Context()->messageKey : "";
    }
    void TapButton(std::size_t index) {
        const auto buttons = WindowID::GenericMessagePopup()->GetWindow()->GetComponentsInChildren<PrettyButton>();
        ASSERT_LT(index, buttons.size());
        Finger(application).Tap(buttons[index]->Owner());
    }
    bool IsEntered(GameStates state) const {
        return std::ranges::any_of(entered, [state](const auto& entry) { return entry.first == state; });
    }
};

TEST_F(NetworkedStateTest, TheHostsBarrierWaitsForEveryAdmittedPlayerWhoIsStillThere) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EGATE")).IsSuccess());
    Peer& bob = AddPeer('b');
    Enter(bob, "EGATE", false);
    // Carol is in the room, but not let in: she neither counts nor may kick.
    Peer& carol = AddPeer('c');
    ASSERT_TRUE(carol.client.JoinRoom("EGATE"));
    ASSERT_TRUE(Until([&] { return carol.client.InRoom() && network->CurrentLobby()->KnownPlayers().size() == 2; }));

    machine->TransitionTo(GameStates::MpLobby);
    ASSERT_EQ(Current(), GameStates::MpLobby);
    ASSERT_TRUE(Until(
        [&] { return bob.Count<EnterStateEvent>([](const auto& e) { return e.state == GameStates::MpLobby; }) == 1; }));
    Frames(10);
    EXPECT_EQ(lobbyState->allIn, 0) << "Bob has not said that he arrived";

    bob.Send(EnterStateEvent{bob.Id(), GameStates::MpLobby});
    ASSERT_TRUE(Until([&] { return lobbyState->allIn == 1; }));
    lobbyState->NotifyReady();
    ASSERT_TRUE(Until([&] { return bob.Heard<ReadyStateEvent>(); }));
    Frames(10);
    EXPECT_EQ(lobbyState->allReady, 0) << "Bob is not ready";

    // The host's messages go out; the stranger's kick is not believed.
    lobbyState->SendEvent(AssignSequenceEvent{"from the host"}, true);
    ASSERT_TRUE(Until([&] { return bob.Heard<AssignSequenceEvent>(); }));
    carol.Send(KickedEvent{}, {network->Client().LocalPlayer().actor});
    carol.Send(AssignSequenceEvent{"after the kick"});
    // Bob's word, once he has heard hers, reaches the host after her kick.
    ASSERT_TRUE(Until([&] { return bob.Count<AssignSequenceEvent>() == 2; }));
    ASSERT_TRUE(HandledFrom(bob));
    Frames(10);
    EXPECT_TRUE(network->IsConnected());
    EXPECT_EQ(ShownMessage(), "");
    EXPECT_FALSE(lobbyState->IsProcessingDisconnect());

    // Bob goes: he holds nobody up any more.
    ASSERT_TRUE(bob.client.LeaveRoom(false));
    ASSERT_TRUE(Until([&] { return lobbyState->allReady == 1; }));
    Frames(10);
    EXPECT_EQ(lobbyState->allIn, 1);
    EXPECT_EQ(lobbyState->allReady, 1);

    // The host moves everybody, itself through the room too.
    lobbyState->TransitionAllTo(GameStates::MpPreSession);
    EXPECT_EQ(Current(), GameStates::MpLobby) << "not before the order comes back";
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpPreSession; }));
    EXPECT_TRUE(Until([&] { return carol.Heard<DoTransitionEvent>(); })) << "the stranger hears it too";
    ASSERT_TRUE(Until([&] { return preSession->allIn == 1; })) << "alone, it has everybody at once";
    preSession->NotifyReady();
    ASSERT_TRUE(Until([&] { return preSession->allReady == 1; }));
}

TEST_F(NetworkedStateTest, EverybodyAlreadyThereIsHeardOnlyOnceTheStateHasSetItselfUp) {
    const Ref<SetUpAfterItsBase> inGame = machine->ReplaceState<SetUpAfterItsBase>(GameStates::MpInGame);
    machine->ReplaceState<Aside>(GameStates::Settings);
    machine->CreateTransition(Current(), GameStates::MpInGame);
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EINIT")).IsSuccess());
    Peer& bob = AddPeer('b');
    Enter(bob, "EINIT", false);
    machine->TransitionTo(GameStates::MpInGame);
    bob.Send(EnterStateEvent{bob.Id(), GameStates::MpInGame});
    ASSERT_TRUE(Until([&] { return inGame->setUpWhenAllIn.has_value(); }));
    EXPECT_TRUE(*inGame->setUpWhenAllIn);
    // The settings lie over the state, which any order may open: back from them, everybody is there already.
    inGame->setUpWhenAllIn.reset();
    machine->TransitionTo(GameStates::Settings);
    machine->TransitionTo(GameStates::MpInGame);
    ASSERT_EQ(Current(), GameStates::MpInGame);
    ASSERT_TRUE(Until([&] { return inGame->setUpWhenAllIn.has_value(); }));
    EXPECT_TRUE(*inGame->setUpWhenAllIn) << "heard within the base's entry, before the state had set itself up";
}

TEST_F(NetworkedStateTest, TheHostsOrderGoesOutOnceAVisitHoweverManyRoadsLeadToIt) {
    machine->ReplaceState<CountingState>(GameStates::MpCreateAvatar);
    machine->CreateTransition(GameStates::MpPreSession, GameStates::MpLobby);
    machine->CreateTransition(GameStates::MpLobby, GameStates::MpCreateAvatar);
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EONCE")).IsSuccess());
    Peer& bob = AddPeer('b');
    Enter(bob, "EONCE", false);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 2; }));

    // Its own barrier and a host change both call before the order has come back: one order goes out.
    machine->TransitionTo(GameStates::MpLobby);
    lobbyState->TransitionAllTo(GameStates::MpPreSession);
    lobbyState->TransitionAllTo(GameStates::MpPreSession);
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpPreSession; }));
    // Bob hears a message sent after both calls only after every order.
    ASSERT_TRUE(network->SendEvent(AssignSequenceEvent{"mark"}, false, {}).IsSuccess());
    ASSERT_TRUE(Until([&] { return bob.Heard<AssignSequenceEvent>(); }));
    EXPECT_EQ(bob.Count<DoTransitionEvent>(), 1);

    // Each visit gives its own: the next state's, and the lobby's again when it is entered again.
    preSession->TransitionAllTo(GameStates::MpLobby);
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpLobby; }));
    lobbyState->TransitionAllTo(GameStates::MpCreateAvatar);
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpCreateAvatar; }));
    EXPECT_TRUE(Until([&] { return bob.Count<DoTransitionEvent>() == 3; }));
}

TEST_F(NetworkedStateTest, AGuestsCallSendsNothingAndLeavesTheOrderToGiveOnceTheGuestIsHost) {
    Peer& bob = AddPeer('b');
    Enter(bob, "ETAKE", true);
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->JoinLobbyAsync("ETAKE")).IsSuccess());
    ASSERT_FALSE(network->LocalPlayer()->IsHost());

    machine->TransitionTo(GameStates::MpLobby);
    lobbyState->TransitionAllTo(GameStates::MpPreSession);
    ASSERT_TRUE(bob.client.LeaveRoom(false));
    ASSERT_TRUE(Until([&] { return network->LocalPlayer()->IsHost(); }));
    EXPECT_EQ(Current(), GameStates::MpLobby);
    lobbyState->TransitionAllTo(GameStates::MpPreSession);
    EXPECT_TRUE(Until([&] { return Current() == GameStates::MpPreSession; }));
}

TEST_F(NetworkedStateTest, AHostsOrderThatNoRoadAllowsIsRefusedWithOneWarningAndTheNextRightOneIsFollowed) {
    Peer& bob = AddPeer('b');
    Enter(bob, "EWARN", true);
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->JoinLobbyAsync("EWARN")).IsSuccess());
    machine->TransitionTo(GameStates::MpLobby);
    TakeWarnings();

    // A stale order, or a hostile host's: the lobby leads to neither the vote nor itself.
    for (const GameStates wrong : {GameStates::MpVote, GameStates::MpVote, GameStates::MpLobby, GameStates::MpVote})
        bob.Send(DoTransitionEvent{wrong});
    ASSERT_TRUE(HandledFrom(bob));
    EXPECT_EQ(Current(), GameStates::MpLobby);
    const auto refusals = [&] {
        std::vector<std::string> refused;
        for (const std::string& warning : TakeWarnings())
            if (warning.find("not allowed") != std::string::npos) refused.push_back(warning);
        return refused;
    };
    EXPECT_THAT(refusals(), testing::ElementsAre(testing::HasSubstr("from MpLobby to MpVote"),
                                                 testing::HasSubstr("from MpLobby to MpLobby")))
        << "one line for each, however often it comes";
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());

    bob.Send(DoTransitionEvent{GameStates::MpPreSession});
    EXPECT_TRUE(Until([&] { return Current() == GameStates::MpPreSession; }));
}

TEST_F(NetworkedStateTest, AGuestSendsNoHostsMessagesAndAKickFromTheHostAsksOnceWhetherToRejoin) {
    Peer& bob = AddPeer('b');
    Enter(bob, "EKICK", true);
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->JoinLobbyAsync("EKICK")).IsSuccess());
    ASSERT_FALSE(network->LocalPlayer()->IsHost());
    Svc::MultiplayerSessionTracker()->UpdateSession();
    ASSERT_TRUE(Svc::MultiplayerSessionTracker()->HasUnfinishedSession());

    machine->TransitionTo(GameStates::MpLobby);
    ASSERT_TRUE(Until([&] { return bob.Heard<EnterStateEvent>(); }));
    lobbyState->SendEvent(AssignSequenceEvent{"from the host"}, true);
    lobbyState->TransitionAllTo(GameStates::MpPreSession);
    lobbyState->SendEvent(ReadyStateEvent{"", GameStates::MpLobby});
    ASSERT_TRUE(Until([&] { return bob.Heard<ReadyStateEvent>(); }));
    EXPECT_FALSE(bob.Heard<AssignSequenceEvent>()) << "a host's message from a guest";
    EXPECT_FALSE(bob.Heard<DoTransitionEvent>());

    // The host kicks twice; the lost connection is reported too. The player is asked once.
    bob.Send(KickedEvent{}, {network->Client().LocalPlayer().actor});
    bob.Send(KickedEvent{}, {network->Client().LocalPlayer().actor});
    ASSERT_TRUE(Until([&] { return ShownMessage() == "GenericMessage.MpDisconnectReconnect.Message"; }));
    EXPECT_TRUE(lobbyState->IsProcessingDisconnect());
    ASSERT_TRUE(Until([&] { return !network->IsConnected(); }));
    network->Disconnected.Dispatch(SkeinDisconnectReason(CloseCause::ServerClosed));
    Seconds(1);
    EXPECT_EQ(WindowID::GenericMessagePopup()->GetWindow()->GetComponentsInChildren<PrettyButton>().size(), 2u);

    // "Yes" keeps the saved session, and leads to the rejoin.
    TapButton(0);
    ASSERT_TRUE(Until([&] { return IsEntered(GameStates::MpReconnect); }));
    EXPECT_EQ(lobbyState->cleanedUp, 1);
    const auto reconnect = std::ranges::find(entered, GameStates::MpReconnect, &std::pair<GameStates, bool>::first);
    EXPECT_TRUE(reconnect->second) << "the session is kept for the rejoin";
    EXPECT_FALSE(IsEntered(GameStates::MainMenu) &&
                 std::ranges::find(entered, GameStates::MainMenu, &std::pair<GameStates, bool>::first) < reconnect);
}

TEST_F(NetworkedStateTest, WithoutARoomTheStateAsksAtOnceAndLeavingItEndsTheQuestion) {
    struct Case {
        bool allowReconnect;
        std::size_t button;
        std::string message;
    };
    // A state that allows no rejoin ends the session whatever the answer; one that does, when the answer is "No".
    for (const Case& c : {Case{false, 0, "GenericMessage.MpDisconnectNoReconnect.Message"},
                          Case{true, 1, "GenericMessage.MpDisconnectReconnect.Message"}}) {
        ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
        ASSERT_TRUE(Finish(network->CreateLobbyAsync(c.allowReconnect ? "EASK1" : "EASK2")).IsSuccess());
        Svc::MultiplayerSessionTracker()->UpdateSession();
        ASSERT_TRUE(Finish(network->DisconnectAsync()).IsSuccess());
        entered.clear();
        lobbyState->allowReconnect = c.allowReconnect;
        machine->TransitionTo(GameStates::MpLobby);
        ASSERT_TRUE(Until([&] { return ShownMessage() == c.message; })) << c.allowReconnect;
        EXPECT_TRUE(lobbyState->IsProcessingDisconnect());
        Seconds(1);
        TapButton(c.button);
        ASSERT_TRUE(Until([&] { return Current() == GameStates::MainMenu; })) << c.allowReconnect;
        EXPECT_FALSE(IsEntered(GameStates::MpReconnect));
        EXPECT_FALSE(Svc::MultiplayerSessionTracker()->HasUnfinishedSession());
        EXPECT_EQ(lobbyState->allIn, 0);
        ASSERT_TRUE(Until([&] { return ShownMessage().empty(); }));
    }

    // Leaving while the question is open: nothing follows from it.
    entered.clear();
    machine->TransitionTo(GameStates::MpLobby);
    ASSERT_TRUE(Until([&] { return !ShownMessage().empty(); }));
    machine->TransitionTo(GameStates::MainMenu);
    Seconds(1);
    TapButton(1);
    Seconds(2);
    EXPECT_EQ(Current(), GameStates::MainMenu);
    EXPECT_FALSE(IsEntered(GameStates::MpReconnect));
    EXPECT_EQ(std::ranges::count(entered, GameStates::MainMenu, &std::pair<GameStates, bool>::first), 1);
}

}
}

namespace Corvane::Project {
namespace {

TEST_F(NetworkedStateTest, APlayerBackFromTheBackgroundTooLateIsTakenOutOfTheRoomAndOfferedToRejoin) {
    const auto controller = ServiceLocator::GetInstance<ITimeInBackgroundController>();
    ASSERT_TRUE(controller);
    const auto away = [&](float seconds) {
        Application::SetPaused(true);
        application->RunFrame(seconds);
        Application::SetPaused(false);
        Frames();
    };

    // Without a connection there is nobody to leave: the state the player is in deals with that.
    controller->Start(5);
    away(6);
    EXPECT_FALSE(controller->IsDisconnecting());
    EXPECT_EQ(ShownMessage(), "");

    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("EAWAY")).IsSuccess());
    Svc::MultiplayerSessionTracker()->UpdateSession();
    controller->Start(5);
    away(3);
    away(2);
    EXPECT_TRUE(network->IsConnected()) << "exactly the limit is allowed";
    EXPECT_FALSE(controller->IsDisconnecting());
    away(0.5f);
    EXPECT_TRUE(controller->IsDisconnecting());
    ASSERT_TRUE(Until([&] { return ShownMessage() == "GenericMessage.MpDesyncReconnect.Message"; }));
    ASSERT_TRUE(Until([&] { return !network->IsConnected(); }));
    Seconds(1);
    TapButton(0);
    ASSERT_TRUE(Until([&] { return IsEntered(GameStates::MpReconnect); }));
    EXPECT_TRUE(std::ranges::find(entered, GameStates::MpReconnect, &std::pair<GameStates, bool>::first)->second)
        << "the session is kept for the rejoin";
    EXPECT_FALSE(controller->IsDisconnecting());
}

}
}

// Rejoining the saved session.

namespace Corvane::Project {
namespace {

/// A room of Bob's, which this device was in and has lost: its record is saved, and the connection is gone.
struct ReconnectTest : NetworkedStateTest {
    Peer& bob = AddPeer('b');

    void LeaveBehind(const std::string& code, RequestJoinReason admission) {
        Enter(bob, code, true);
        bob.admission = admission;
        ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
        ASSERT_TRUE(Finish(network->JoinLobbyAsync(code)).IsSuccess());
        network->LocalPlayer()->SetDisplayName("Ann");
        network->LocalPlayer()->SetAvatar(MakeAsset<Texture>(Vector2Int(64, 64)));
        Svc::MultiplayerSessionTracker()->UpdateSession();
        ASSERT_TRUE(Finish(network->DisconnectAsync()).IsSuccess());
        ASSERT_TRUE(Until([&] { return !bob.client.FindPlayer(2) || bob.client.FindPlayer(2)->inactive; }));
    }
};

TEST_F(ReconnectTest, ASavedCodeOfNoRegionEndsTheSessionOnTheMainMenu) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("QLOST")).IsSuccess());
    Svc::MultiplayerSessionTracker()->UpdateSession();
    ASSERT_TRUE(Finish(network->DisconnectAsync()).IsSuccess());

    machine->TransitionTo(GameStates::MpReconnect);
    ASSERT_TRUE(Until([&] { return ShownMessage() == "GenericMessage.MpUnableToConnect.Message"; }));
    EXPECT_FALSE(network->IsConnected());
    Seconds(1);
    TapButton(0);
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MainMenu; }));
    EXPECT_FALSE(Svc::MultiplayerSessionTracker()->HasUnfinishedSession());
}

TEST_F(ReconnectTest, BeforeTheGameThePlayerGoesBackToTheLobbyReadyAndWithTheSavedName) {
    LeaveBehind("ELOBY", RequestJoinReason::Allowed);
    entered.clear();
    machine->TransitionTo(GameStates::MpReconnect);
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpLobby; }));
    const auto me = network->LocalPlayer();
    EXPECT_TRUE(me->IsReady());
    EXPECT_FALSE(me->IsReconnecting());
    EXPECT_EQ(me->DisplayName(), "Ann");
    EXPECT_TRUE(me->Avatar());
    EXPECT_EQ(ShownMessage(), "");
    EXPECT_EQ(network->CurrentLobby()->Code(), "ELOBY");
    // The lobby writes a fresh record of its own.
    EXPECT_FALSE(std::ranges::find(entered, GameStates::MpLobby, &std::pair<GameStates, bool>::first)->second);
}

TEST_F(ReconnectTest, InAGameOnlyTheHostSaysWhereItIsAndAStepTheChallengeLacksIsRefused) {
    LeaveBehind("EGAME", RequestJoinReason::Reconnect);
    Peer& carol = AddPeer('c');
    Enter(carol, "EGAME", false);
    machine->TransitionTo(GameStates::MpReconnect);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby() && network->LocalPlayer()->IsReconnecting(); }));
    const Ref<MiniGameSequenceConfig> challenge = MiniGameSequenceConfigs::GetClassicSequenceConfigs().front();
    const int steps = int(challenge->Steps().size());
    const std::string me = network->LocalPlayer()->GetGuid();
    carol.SendAs(carol.Id(), AssignSequenceEvent{challenge->EnumItemGuid()});
    ASSERT_TRUE(Until([&] { return bool(MiniGameSequenceRepository::TryGet(carol.Id())); }));

    // A guest's word is not believed, however sound; the host's is checked. Bob's word, once he has heard hers,
    // reaches this device after it.
    carol.Send(ReconnectCurrentIndexEvent(0, challenge));
    ASSERT_TRUE(Until([&] { return bob.Heard<ReconnectCurrentIndexEvent>(); }));
    ASSERT_TRUE(HandledFrom(bob));
    Seconds(1);
    EXPECT_EQ(Current(), GameStates::MpReconnect);
    EXPECT_FALSE(IsEntered(GameStates::MpAllowReconnect));
    bob.Send(ReconnectCurrentIndexEvent(steps - 1, challenge));
    ASSERT_TRUE(Until([&] { return ShownMessage() == "GenericMessage.MpUnableToJoin.Message"; }));
    EXPECT_FALSE(Svc::GameController()->CurrentMiniGameSequence()) << "nothing was started";
    Seconds(1);
    TapButton(0);
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MainMenu; }));
    EXPECT_FALSE(network->IsConnected());
    EXPECT_FALSE(Svc::MultiplayerSessionTracker()->HasUnfinishedSession());
    EXPECT_FALSE(IsEntered(GameStates::MpAllowReconnect));
    // Nothing of the room it did not get back into serves the next one.
    EXPECT_FALSE(MiniGameSequenceRepository::TryGet(carol.Id())) << "Carol's challenge";
    EXPECT_FALSE(network->HasStore(me)) << "this player's values in the room";
    Seconds(1);
    EXPECT_EQ(ShownMessage(), "") << "its own disconnect is no loss to tell of";
}

TEST_F(ReconnectTest, ADeviceBackInAGameThatBecomesHostLetsTheSessionsPlayersBackAndNobodyElse) {
    // Carol came in after this device's record was written, as every player did for a device that was restarted.
    LeaveBehind("EBACK", RequestJoinReason::Reconnect);
    Peer& carol = AddPeer('c');
    Enter(carol, "EBACK", false);
    // Dan is at the door, never let in.
    Peer& dan = AddPeer('d');
    ASSERT_TRUE(dan.client.JoinRoom("EBACK"));
    ASSERT_TRUE(Until([&] { return dan.client.InRoom(); }));

    machine->TransitionTo(GameStates::MpReconnect);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby() && network->LocalPlayer()->IsReconnecting(); }));
    // Carol answers this device's ask for her values, as a game does; a peer answers nothing by itself.
    carol.SetOwn("HasFullyJoined", "bool", "true");
    ASSERT_TRUE(HandledFrom(carol));
    // Eve plays too, but is away while this device comes back: only the host can say she is one of the session.
    Peer& eve = AddPeer('e');
    const Ref<MiniGameSequenceConfig> challenge = MiniGameSequenceConfigs::GetClassicSequenceConfigs().front();
    bob.Send(ReconnectCurrentIndexEvent(-1, challenge, {bob.Id(), carol.Id(), eve.Id()}));
    ASSERT_TRUE(
        Until([&] { return Current() == GameStates::MpAllowReconnect && !network->LocalPlayer()->IsReconnecting(); }));

    // The host role comes to this device, as when Bob drops out; then Eve comes back.
    const std::int32_t mine = network->Client().LocalPlayer().actor;
    ASSERT_TRUE(bob.client.SetMaster(mine));
    ASSERT_TRUE(Until([&] { return network->LocalPlayer()->IsHost(); }));
    const auto answerTo = [&](Peer& asker) -> std::optional<RequestJoinReason> {
        asker.Send(RequestJoinEvent{asker.Id()}, {mine});
        std::optional<RequestJoinReason> reason;
        EXPECT_TRUE(Until([&] {
            for (const NetworkMessage& m : asker.received) {
                if (m.type == typeid(RequestJoinResponseEvent))
                    reason = static_cast<const RequestJoinResponseEvent*>(m.data.get())->reason;
            }
            return reason.has_value();
        }));
        return reason;
    };
    ASSERT_TRUE(eve.client.JoinRoom("EBACK"));
    ASSERT_TRUE(Until([&] { return eve.client.InRoom(); }));
    EXPECT_EQ(answerTo(carol), RequestJoinReason::Reconnect);
    EXPECT_EQ(answerTo(eve), RequestJoinReason::Reconnect);
    EXPECT_EQ(answerTo(dan), RequestJoinReason::GameStarted);
}

TEST_F(ReconnectTest, AHostWhoNeverSaysWhereTheGameIsIsWaitedForOnlySoLong) {
    LeaveBehind("EMUTE", RequestJoinReason::Reconnect);
    machine->TransitionTo(GameStates::MpReconnect);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby() && network->LocalPlayer()->IsReconnecting(); }));
    Seconds(float(GlobalConfiguration::Instance()->ReconnectTimeout().Seconds()) - 5);
    EXPECT_EQ(ShownMessage(), "");
    ASSERT_TRUE(Until([&] { return ShownMessage() == "GenericMessage.MpUnableToReconnect.Message"; }));
    Seconds(1);
    TapButton(0);
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MainMenu; }));
    EXPECT_FALSE(network->IsConnected());
}

}
}

namespace Corvane::Project {
namespace {

TEST_F(NetworkedStateTest, ALinkTakesAPlayerOutOfAGameUnderWayOnlyWhenThePlayerSaysSo) {
    using enum GameStates;
    // The fixture's probes stand in for the lobby and the pre-session.
    for (const GameStates state : {MpLocationReveal, MpChallengeReveal, MpPreGame, MpInGame, MpWaitingRoom,
                                   MpAllowReconnect, MpPostGame, MpReveal, MpPostSession}) {
        std::optional<bool> answer;
        (*machine)[state]->ConfirmExitForDeepLink({Unowned, [&](bool leave) { answer = leave; }});
        ASSERT_TRUE(Until([&] { return ShownMessage() == "GenericMessage.MultiplayerDeepLinkConfirmation.Message"; }))
            << EnumName(state);
        Seconds(1);
        TapButton(1);
        ASSERT_TRUE(Until([&] { return answer.has_value(); })) << EnumName(state);
        EXPECT_FALSE(*answer) << EnumName(state);
        ASSERT_TRUE(Until([&] { return ShownMessage().empty(); }));
    }
    // Rejoining, or photographing the cakes, is no game to leave.
    for (const GameStates state : {MpReconnect, MpRevealSnapshot}) {
        std::optional<bool> answer;
        (*machine)[state]->ConfirmExitForDeepLink({Unowned, [&](bool leave) { answer = leave; }});
        EXPECT_EQ(answer, true) << EnumName(state);
    }
}

}
}
