// The lobby of the real game on the real servers, with other devices as peers.
#include "app/scenes/SceneService.h"
#include "engine/platform/Input.h"
#include "game/boot/SplashScreen.h"
#include "game/flow/FlowSteps.h"
#include "game/multiplayer/lobby/FreeformSelection.h"
#include "game/multiplayer/lobby/LobbyStates.h"
#include "game/multiplayer/lobby/LobbyWindow.h"
#include "game/multiplayer/lobby/PlayerLists.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/messages/GenericMessagePopup.h"
#include "game/ui/text/StyledText.h"
#include "game/ui/windows/WindowService.h"
#include "tests/rooms/RoomPeers.h"
#include "tests/support/Finger.h"

namespace Corvane::Project::RoomTests {
namespace {

using namespace StateTrackerEvents;

struct LobbyTest : NetworkSystemTest {
    Ref<GameStateMachine> machine = Svc::GameStateMachine();
    std::shared_ptr<ILobby> lobby;
    Peer* bob = nullptr;

    LobbyTest() {
        if (const auto splash = SplashScreen::Instance()) splash->Hide();
        // The lobby stands in the main menu's kitchen.
        const Routine loading = Routine::Start(LoadScene(SceneConfig::MainMenu()));
        EXPECT_TRUE(RunUntil([&] { return loading.Finished(); }, 60));
        EXPECT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
        lobby = Finish(network->CreateLobbyAsync("ELOBY")).Value();
        network->LocalPlayer()->SetDisplayName("Ann");
        bob = &AddPeer('b');
        Enter(*bob, "ELOBY", false);
        bob->SetOwn("DisplayName", "text", "Bob");
        bob->SetOwn("IsReady", "bool", "true");
        EXPECT_TRUE(Until([&] { return lobby->ConnectedPlayers().size() == 2; }));
        machine->CreateTransition(machine->CurrentState()->StateType(), GameStates::MpLobby);
        machine->TransitionTo(GameStates::MpLobby);
        bob->Send(EnterStateEvent{bob->Id(), GameStates::MpLobby});
        EXPECT_TRUE(
            Until([&] { return Context() && Context()->IsUserInteractionEnabled() && Context()->CanStartGame(); }));
    }
    ~LobbyTest() override { Time::SetScale(1); }

    static Ref<MpLobbyWindow> Window() {
        return WindowID::MpLobby()->Exists() ? WindowID::MpLobby()->GetWindow()->GetComponent<MpLobbyWindow>()
                                             : nullptr;
    }
    static Held<MpLobbyContext> Context() { return Window() ? Window()->Context() : nullptr; }
    static std::string Shown(std::string_view name) {
        return WindowID::MpLobby()->GetWindow()->Owner()->FindDescendant(name)->GetComponent<StyledText>()->GetText();
    }
    static std::string Message() {
        if (!Svc::Window()->IsOpen(WindowID::GenericMessagePopup())) return "";
        return WindowID::GenericMessagePopup()->GetWindow()->GetComponent<GenericMessagePopup>()->Context()->messageKey;
    }
    /// Game time stands still, and with it the countdown, while the servers carry what the test sends.
    void Freeze() { Time::SetScale(0); }
    /// The countdown is over and the lobby closes on its way to the reveal as the room is lost: the player stays in the
    /// lobby, under the question whether to rejoin.
    void LoseTheRoomAsTheLobbyCloses(const std::function<void()>& lose) {
        Context()->DispatchContinueClicked();
        ASSERT_TRUE(Until([&] { return WindowID::MpLobby()->State() == WindowState::Hiding; }));
        lose();
        const std::string question = "GenericMessage.MpDisconnectReconnect.Message";
        ASSERT_TRUE(Until([&] { return Message() == question; })) << Message();
        Seconds(3);
        EXPECT_EQ(machine->CurrentState()->StateType(), GameStates::MpLobby) << "went on under the question";
        EXPECT_EQ(Message(), question);
    }
};

TEST_F(LobbyTest, TheLineSaysWhoIsStillOnTheWayAndAPlayerWhoSwitchedAwayIsNeitherBakingNorReady) {
    const auto bobsStatus = [&]() -> std::optional<PlayerStatusVisualizer::State> {
        for (const auto& row : Window()->Owner()->GetComponentsInChildren<PlayerStatusVisualizer>()) {
            if (const auto& player = row->Data(); player && player->GetGuid() == bob->Id()) return row->CurrentStatus();
        }
        return std::nullopt;
    };
    const auto bobsBubble = [&] {
        for (const auto& row : Window()->Owner()->GetComponentsInChildren<PlayerStatusVisualizer>()) {
            if (const auto& player = row->Data(); player && player->GetGuid() == bob->Id())
                return row->Owner()->FindDescendant("Bubble")->ActiveInHierarchy();
        }
        return false;
    };
    const std::string everyone = "Everyone's in? Start when you're ready!";
    ASSERT_TRUE(Until([&] { return Shown("Waiting") == everyone; }));
    EXPECT_EQ(bobsStatus(), PlayerStatusVisualizer::State::Ready);

    // Bob, still making his avatar as the host would see a newcomer, or still deciding after the last game.
    const struct {
        GameStates state;
        std::string line;
    } away[] = {{GameStates::MpCreateAvatar, "Waiting for a baker to finish their avatar."},
                {GameStates::MpPostSession, "Waiting for Bob to come to the lobby."},
                {GameStates::MpLobby, everyone}};
    for (const auto& [state, line] : away) {
        bob->Send(EnterStateEvent{bob->Id(), state});
        ASSERT_TRUE(Until([&] { return Shown("Waiting") == line; })) << Shown("Waiting");
    }

    // Bob switches to another app, which as a game does marks him not ready: his row shows that he is away, and no
    // longer that he is baking or ready, and the line waits for him.
    bob->SetOwn("AppInForeground", "bool", "false");
    bob->SetOwn("IsReady", "bool", "false");
    ASSERT_TRUE(Until([&] { return bobsBubble(); }));
    EXPECT_EQ(bobsStatus(), PlayerStatusVisualizer::State::Empty);
    ASSERT_TRUE(Until([&] { return Shown("Waiting") == "Waiting for Bob to come back."; })) << Shown("Waiting");
    bob->SetOwn("AppInForeground", "bool", "true");
    bob->SetOwn("IsReady", "bool", "true");
    ASSERT_TRUE(Until([&] { return !bobsBubble() && bobsStatus() == PlayerStatusVisualizer::State::Ready; }));
    ASSERT_TRUE(Until([&] { return Shown("Waiting") == everyone; })) << Shown("Waiting");
}

TEST_F(LobbyTest, AHostLeftAloneByTheLastGamesOthersIsNotToldThatEveryoneIsIn) {
    // Bob leaves while the host is on in the game, as after the last one's results, and so stays one of its players.
    machine->CreateTransition(GameStates::MpLobby, GameStates::MpJudge);
    machine->CreateTransition(GameStates::MpJudge, GameStates::MpLobby);
    machine->TransitionTo(GameStates::MpJudge);
    ASSERT_TRUE(Until([&] { return machine->CurrentState()->StateType() == GameStates::MpJudge; }));
    ASSERT_TRUE(bob->client.LeaveRoom(false));
    ASSERT_TRUE(Until([&] { return lobby->ConnectedPlayers().size() == 1; }));
    EXPECT_EQ(lobby->KnownPlayers().size(), 2u);

    machine->TransitionTo(GameStates::MpLobby);
    ASSERT_TRUE(Until([&] { return WindowID::MpLobby()->State() == WindowState::Shown; }));
    EXPECT_FALSE(Context()->CanStartGame());
    EXPECT_TRUE(Until([&] { return Shown("Waiting") == "Waiting for friends: a party needs 2 bakers."; }))
        << Shown("Waiting");
}

TEST_F(LobbyTest, TheHostsStartCountsDownAndAJoinStopsItWhileNobodyHasGoneOn) {
    EXPECT_EQ(Shown("Letters"), "ELOBY") << "the code to read out";
    EXPECT_EQ(Shown("Waiting"), "Everyone's in? Start when you're ready!");

    Context()->DispatchContinueClicked();
    ASSERT_TRUE(Until([&] { return Shown("CountDown") == "3"; }));
    Freeze();
    EXPECT_FALSE(Context()->IsUserInteractionEnabled());

    // Carol arrives while everybody still counts: everybody stops and is told so.
    Peer& carol = AddPeer('c');
    Enter(carol, "ELOBY", false);
    ASSERT_TRUE(Until([&] { return Message() == "GenericMessage.MpCancelCountdown.Message"; }));
    EXPECT_TRUE(Context()->IsUserInteractionEnabled());
    EXPECT_EQ(machine->CurrentState()->StateType(), GameStates::MpLobby);

    // Bob's countdown had ended before he heard of her, and he has gone on: the host goes after him rather than leave
    // him alone in the game.
    Time::SetScale(1);
    bob->Send(EnterStateEvent{bob->Id(), GameStates::MpLocationReveal});
    EXPECT_TRUE(Until([&] { return machine->CurrentState()->StateType() == GameStates::MpLocationReveal; }));
}

TEST_F(LobbyTest, OnceAGuestHasGoneOnAJoinOrALeaveNoLongerStopsTheCountdown) {
    Context()->DispatchContinueClicked();
    ASSERT_TRUE(Until([&] { return Shown("CountDown") == "3"; }));
    Freeze();

    // Bob's device was quicker and has moved on already.
    bob->Send(EnterStateEvent{bob->Id(), GameStates::MpLocationReveal});
    ASSERT_TRUE(Until([&] {
        return Svc::MultiplayerStateTracker()->IsInState(*lobby->GetPlayer(bob->Id()), GameStates::MpLocationReveal);
    }));
    Frames(5);
    EXPECT_EQ(Message(), "");

    // Carol arrives then, and Dan comes and goes: calling the start off would strand Bob, so it stands.
    Peer& carol = AddPeer('c');
    Enter(carol, "ELOBY", false);
    Peer& dan = AddPeer('d');
    Enter(dan, "ELOBY", false);
    ASSERT_TRUE(Until([&] { return lobby->ConnectedPlayers().size() == 4; }));
    ASSERT_TRUE(dan.client.LeaveRoom(false));
    ASSERT_TRUE(Until([&] { return lobby->ConnectedPlayers().size() == 3; }));
    Frames(5);
    EXPECT_EQ(Message(), "");
    EXPECT_FALSE(Context()->IsUserInteractionEnabled());

    Time::SetScale(1);
    EXPECT_TRUE(Until([&] { return machine->CurrentState()->StateType() == GameStates::MpLocationReveal; }));
}

TEST_F(LobbyTest, TheScreensBackButtonAsksDuringTheCountdownAndTheDevicesBackKeyWaits) {
    Context()->DispatchContinueClicked();
    ASSERT_TRUE(Until([&] { return Shown("CountDown") == "3"; }));
    Freeze();
    Input::Send(KeyInput{Key::Escape, true});
    Frames(2);
    Input::Send(KeyInput{Key::Escape, false});
    Frames(30);
    EXPECT_EQ(Message(), "") << "the device's key waits for the countdown";

    Finger finger(application);
    const Ref<SceneObject> back = WindowID::MpLobby()->GetWindow()->Owner()->FindDescendant("Back");
    ASSERT_TRUE(back);
    finger.Tap(back);
    ASSERT_TRUE(Until([&] { return Message() == "GenericMessage.MpStopPlaying.Message"; }));

    // Unanswered when the countdown ends: the room moves on, and the question goes with the lobby.
    Time::SetScale(1);
    ASSERT_TRUE(Until([&] { return machine->CurrentState()->StateType() == GameStates::MpLocationReveal; }));
    EXPECT_TRUE(Until([&] { return Message() != "GenericMessage.MpStopPlaying.Message"; }));
}

TEST_F(LobbyTest, AFreeformThemeComesOnlyFromTheHostAndStartsTheChallengeOnEveryDevice) {
    lobby->SetProperty("gm", GameModeConfig::Freeform()->EnumItemGuid());
    ASSERT_TRUE(Until([&] { return Context()->GameMode() == GameModeConfig::Freeform(); }));

    // A guest may not open the selection, nor choose.
    bob->Send(RequestFreeformSelectionEvent{0});
    ASSERT_TRUE(HandledFrom(*bob));
    Frames(30);
    EXPECT_FALSE(Svc::Window()->IsOpen(WindowID::MpFreeformSelection()));

    Context()->DispatchContinueClicked();
    ASSERT_TRUE(Until([&] { return WindowID::MpFreeformSelection()->State() == WindowState::Shown; }));
    const auto selection = WindowID::MpFreeformSelection()->GetWindow()->GetComponent<MpFreeformSelectionWindow>();
    const Ref<FreeformSequenceConfig> first = selection->Context()->SelectedItem();
    ASSERT_TRUE(first);
    bob->Send(FreeformSelectionChangedEvent{99});
    bob->Send(FreeformSelectionConfirmedEvent{first});
    ASSERT_TRUE(HandledFrom(*bob));
    Frames(30);
    EXPECT_EQ(selection->Context()->SelectedIndex(), 0) << "an index from a guest, and out of range";
    EXPECT_TRUE(selection->Context()->IsActive());

    selection->Context()->ConfirmSelection();
    ASSERT_TRUE(Until([&] { return Shown("CountDown") == "3"; }));
    EXPECT_EQ(Svc::GameController()->CurrentMiniGameSequence()->Config(), first.As<MiniGameSequenceConfig>());
    EXPECT_TRUE(Until([&] { return bob->Count<StartCountdownEvent>() >= 1; })) << "every device starts the others";
}

TEST_F(LobbyTest, AFreeformRoomLostOnTheWayToThePreSessionIsRejoinedInTheKitchen) {
    lobby->SetProperty("gm", GameModeConfig::Freeform()->EnumItemGuid());
    ASSERT_TRUE(Until([&] { return Context()->GameMode() == GameModeConfig::Freeform(); }));
    Context()->DispatchContinueClicked();
    ASSERT_TRUE(Until([&] { return WindowID::MpFreeformSelection()->State() == WindowState::Shown; }));
    WindowID::MpFreeformSelection()
        ->GetWindow()
        ->GetComponent<MpFreeformSelectionWindow>()
        ->Context()
        ->ConfirmSelection();
    // The countdown is over, and the kitchen is put away for the pre-session, as the connection is lost.
    ASSERT_TRUE(Until([&] { return !Svc::Scene()->IsLoaded(SceneConfig::MainMenu()->Scene()); }));
    network->Disconnected.Dispatch(SkeinDisconnectReason(CloseCause::ServerClosed));
    ASSERT_TRUE(Until([&] { return Message() == "GenericMessage.MpDisconnectReconnect.Message"; })) << Message();
    Seconds(2);
    EXPECT_EQ(machine->CurrentState()->StateType(), GameStates::MpLobby) << "went on under the question";

    // "Yes": back in the room and its lobby, which stands in the kitchen again.
    Finger(application)
        .Tap(WindowID::GenericMessagePopup()->GetWindow()->GetComponentInChildren<PrettyButton>()->Owner());
    ASSERT_TRUE(Until([&] { return WindowID::MpLobby()->State() == WindowState::Shown && Message().empty(); }));
    EXPECT_TRUE(Svc::Scene()->IsLoaded(SceneConfig::MainMenu()->Scene()));
    EXPECT_TRUE(Svc::Window()->IsOpen(WindowID::Background()));
    EXPECT_TRUE(Until([] { return !Svc::Window()->IsOpen(WindowID::Loading()); }));
}

TEST_F(LobbyTest, ALostConnectionDuringTheCountdownSaysItStoppedBeforeItOffersToRejoin) {
    Context()->DispatchContinueClicked();
    ASSERT_TRUE(Until([&] { return Shown("CountDown") == "3"; }));
    Freeze();
    network->Disconnected.Dispatch(SkeinDisconnectReason(CloseCause::ServerClosed));
    Time::SetScale(1);
    ASSERT_TRUE(Until([&] { return Message() == "GenericMessage.MpCancelCountdown.Message"; }));
    Seconds(3);
    EXPECT_EQ(Message(), "GenericMessage.MpCancelCountdown.Message") << "the countdown does not go on";
    EXPECT_EQ(machine->CurrentState()->StateType(), GameStates::MpLobby);

    Finger finger(application);
    finger.Tap(WindowID::GenericMessagePopup()->GetWindow()->GetComponentInChildren<PrettyButton>()->Owner());
    ASSERT_TRUE(Until([&] { return Message() == "GenericMessage.MpDisconnectReconnect.Message"; }));
}

TEST_F(LobbyTest, AKickDuringTheCountdownStopsItAndTheKickedPlayerIsOnlyAsked) {
    bob->SetOwn("HasFullyJoined", "bool", "true");
    Context()->DispatchContinueClicked();
    ASSERT_TRUE(Until([&] { return Shown("CountDown") == "3"; }));
    // The others have moved on without this device, which was held up, and put it out.
    bob->Send(KickedEvent{});
    ASSERT_TRUE(Until([&] { return Message().starts_with("GenericMessage.MpDisconnect"); }));
    Seconds(5);
    EXPECT_EQ(machine->CurrentState()->StateType(), GameStates::MpLobby) << "the countdown does not go on";
    EXPECT_TRUE(Message().starts_with("GenericMessage.MpDisconnect"));
}

TEST_F(LobbyTest, AKickAsTheCountdownEndsKeepsThePlayerInTheLobbyForTheQuestion) {
    // The others went on without this device while it was held up, and put it out.
    bob->SetOwn("HasFullyJoined", "bool", "true");
    ASSERT_TRUE(HandledFrom(*bob));
    LoseTheRoomAsTheLobbyCloses([&] { bob->Send(KickedEvent{}); });
}

TEST_F(LobbyTest, AConnectionLostAsTheCountdownEndsKeepsThePlayerInTheLobbyForTheQuestion) {
    LoseTheRoomAsTheLobbyCloses(
        [&] { network->Disconnected.Dispatch(SkeinDisconnectReason(CloseCause::ServerClosed)); });

    // "Yes": back in the room, whose host is Bob now, and in its lobby, whose next start goes on as any other.
    Finger finger(application);
    finger.Tap(WindowID::GenericMessagePopup()->GetWindow()->GetComponentInChildren<PrettyButton>()->Owner());
    ASSERT_TRUE(Until([&] { return WindowID::MpLobby()->State() == WindowState::Shown && Message().empty(); }));
    ASSERT_TRUE(HandledFrom(*bob));
    bob->Send(StartCountdownEvent{});
    EXPECT_TRUE(Until([&] { return machine->CurrentState()->StateType() == GameStates::MpLocationReveal; }));
}

}
}
