// Joining a room by its code as a state of the game in a real room: what the player is told when the host says no.

#include "game/boot/SplashScreen.h"
#include "game/flow/GameStateMachine.h"
#include "game/multiplayer/entry/EntryScreens.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/messages/GenericMessagePopup.h"
#include "game/ui/windows/WindowService.h"
#include "tests/rooms/RoomPeers.h"
#include "tests/support/Finger.h"

namespace Corvane::Project {
namespace {

using namespace RoomTests;

/// Where a state of this test leads; what happens there is not this test's business.
struct Elsewhere final : GameState {};

struct EntryStateTest : NetworkSystemTest {
    Ref<GameStateMachine> machine = Svc::GameStateMachine();

    EntryStateTest() {
        if (const auto splash = SplashScreen::Instance()) splash->Hide();
        machine->ReplaceState<Elsewhere>(GameStates::MainMenu);
        machine->ReplaceState<Elsewhere>(GameStates::MpCreateAvatar);
        machine->ReplaceState<Elsewhere>(GameStates::Multiplayer);
    }
    GameStates Current() const { return machine->CurrentState()->StateType(); }
    std::string ShownMessage() const {
        if (!Svc::Window()->IsOpen(WindowID::GenericMessagePopup())) return "";
        const auto popup = WindowID::GenericMessagePopup()->GetWindow()->GetComponent<GenericMessagePopup>();
        return popup && popup->Context() ? popup->Context()->messageKey : "";
    }
};

}

TEST_F(EntryStateTest, AHostsNoSaysWhyInItsOwnWordsAndOnlyAMissingRoomAsksForTheCodeAgain) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    machine->CreateTransition(Current(), GameStates::Multiplayer);
    machine->TransitionTo(GameStates::Multiplayer);

    const struct {
        std::string code;
        RequestJoinReason answer;
        std::string message;
    } cases[] = {{"EPLAY", RequestJoinReason::GameStarted, "GenericMessage.MpGameStarted.Message"},
                 {"ELATE", RequestJoinReason::GameTooFarAlong, "GenericMessage.MpGameTooFarAlong.Message"},
                 {"ENONE", RequestJoinReason::Pending, "GenericMessage.MpUnableToJoinGeneric.Message"}};
    for (const auto& [code, answer, message] : cases) {
        SCOPED_TRACE(code);
        // Each try from the multiplayer menu, as a player who goes back and tries another code.
        machine->TransitionTo(GameStates::MpJoinGame);
        ASSERT_TRUE(Until([&] { return Svc::Window()->IsOpen(WindowID::MpJoinGame()); }));
        const auto screen = WindowID::MpJoinGame()->GetWindow()->GetComponent<MpJoinGameWindow>();
        // A room under way, whose host turns strangers away; the last code has no room at all.
        Peer* host = nullptr;
        if (answer != RequestJoinReason::Pending) {
            host = &AddPeer(char('h' + code[1] - 'A'));
            host->admission = answer;
            Enter(*host, code, true);
        }
        screen->Context()->roomCode = code;
        screen->Context()->JoinClicked.Dispatch();
        ASSERT_TRUE(Until([&] { return !ShownMessage().empty(); }));
        EXPECT_EQ(ShownMessage(), message);
        if (host) EXPECT_EQ(host->Count<RequestJoinEvent>(), 1);
        EXPECT_EQ(Current(), GameStates::MpJoinGame);
        EXPECT_FALSE(network->CurrentLobby()) << "a join that failed leaves the room";
        // Ok, as the player would, and the screen is there to try another code.
        const auto buttons = WindowID::GenericMessagePopup()->GetWindow()->GetComponentsInChildren<PrettyButton>();
        ASSERT_FALSE(buttons.empty());
        Seconds(0.6f);
        Finger(application).Tap(buttons.front()->Owner());
        ASSERT_TRUE(Until([&] {
            return ShownMessage().empty() && screen->Context()->IsUserInteractabilityEnabled() &&
                   network->Client().GetState() == RoomClient::State::OnMaster;
        }));
        if (host) ASSERT_TRUE(host->client.LeaveRoom(false));
        machine->TransitionTo(GameStates::Multiplayer);
    }
}

}
