// The steps of a multiplayer game, and what comes after them, on the real servers.

#include "game/flow/CleanUpUtilities.h"
#include "game/flow/GameStateMachine.h"
#include "game/multiplayer/session/TimeInBackgroundController.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "game/ui/windows/WindowService.h"
#include "tests/playtest/Player.h"
#include "tests/rooms/RoomPeers.h"

namespace Corvane::Project {
namespace {

using RoomTests::Peer;

struct MultiplayerStepTest : RoomTests::NetworkSystemTest {
    MultiplayerStepTest() { Run(CleanUpUtilities::UnloadSplashScreenEnumerator()); }

    Player player{application};

    /// The game hosts, and Bob joins.
    Peer& HostWithBob(const std::string& code) {
        EXPECT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
        EXPECT_TRUE(Finish(network->CreateLobbyAsync(code)).IsSuccess());
        Peer& bob = AddPeer('b');
        Enter(bob, code, false);
        bob.SetOwn("DisplayName", "text", "Bob");
        EXPECT_TRUE(Until([&] {
            const auto bobs = network->CurrentLobby()->GetPlayer(bob.Id());
            return bobs && bobs->DisplayName() == "Bob";
        }));
        return bob;
    }

    bool Run(Steps steps) {
        const Routine routine = Routine::Start(std::move(steps));
        return Until([&] { return routine.Ended(); });
    }
    /// Presses a button of the message on screen, by its place.
    void Answer(int button) {
        const Ref<SceneObject> buttons =
            WindowID::GenericMessagePopup()->GetWindow()->Owner()->FindDescendant("Buttons");
        player.Tap(buttons->GetComponentsInChildren<PrettyButton>().at(button));
    }
    GameStates Current() const { return Svc::GameStateMachine()->CurrentState()->StateType(); }
};

TEST_F(MultiplayerStepTest, TheCleanUpForgetsThePlayersValuesOnlyWhenTheSessionEnds) {
    Peer& bob = HostWithBob("EKEEP");
    EXPECT_TRUE(Run(CleanUpUtilities::CleanUpEnumerator(false)));
    EXPECT_FALSE(network->IsConnected());
    EXPECT_EQ(network->GetPlayer(bob.Id())->DisplayName(), "Bob") << "kept for a rejoin";

    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    EXPECT_TRUE(Run(CleanUpUtilities::CleanUpEnumerator(true)));
    EXPECT_EQ(network->GetPlayer(bob.Id())->DisplayName(), "");
}

TEST_F(MultiplayerStepTest, TooLongInTheBackgroundDuringAMiniGameDisconnectsAndOffersToComeBack) {
    HostWithBob("EAWAY");
    const auto controller = ServiceLocator::GetInstance<ITimeInBackgroundController>();
    ASSERT_TRUE(controller);
    auto& away = static_cast<TimeInBackgroundController&>(*controller).Counter();
    controller->Start(15);
    away.SetTotalSeconds(15);
    Frames();
    EXPECT_FALSE(controller->IsDisconnecting()) << "exactly the limit is allowed";
    away.SetTotalSeconds(15.5);
    EXPECT_TRUE(controller->IsDisconnecting());
    ASSERT_TRUE(Until([&] { return !network->IsConnected() && Svc::Window()->IsOpen(WindowID::GenericMessagePopup()); }));
    player.Wait(1);
    Answer(0);
    EXPECT_TRUE(Until([&] { return !Svc::Window()->IsOpen(WindowID::GenericMessagePopup()); })) << "answered";
    ASSERT_TRUE(Until([&] { return !controller->IsDisconnecting(); }));
    EXPECT_EQ(Current(), GameStates::MpReconnect);

    // Stopped, it no longer counts.
    controller->Start(15);
    controller->Stop();
    away.SetTotalSeconds(100);
    EXPECT_FALSE(controller->IsDisconnecting());
}

}
}
