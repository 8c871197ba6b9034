// The multiplayer reveal in a real room: the host's order of cakes, the snapshots, and the way on by the number of
// players left.

#include "engine/render/Graphics.h"
#include "game/boot/SplashScreen.h"
#include "game/flow/FlowSteps.h"
#include "game/multiplayer/NetworkedGameState.h"
#include "game/multiplayer/judging/reveal/MpRevealWindow.h"
#include "game/multiplayer/states/MpRevealStates.h"
#include "game/ui/messages/GenericMessagePopup.h"
#include "game/ui/windows/WindowService.h"
#include "presentation/snapshots/CakeSnapshotCache.h"
#include "tests/rooms/RoomPeers.h"

namespace Corvane::Project {
namespace {

using namespace RoomTests;
using namespace StateTrackerEvents;

/// Where the reveal leads with two players; not this test's business.
struct AfterTheReveal final : NetworkedGameState {};

struct RevealStateTest : NetworkSystemTest {
    Ref<GameStateMachine> machine = Svc::GameStateMachine();
    std::vector<GameStates> entered;

    RevealStateTest() {
        if (const auto splash = SplashScreen::Instance()) splash->Hide();
        machine->ReplaceState<AfterTheReveal>(GameStates::MpPostSession);
        machine->CreateTransition(machine->CurrentState()->StateType(), GameStates::MpReveal);
        machine->OnAnyStateChangedEvent.Subscribe(
            {Unowned, [this](Ref<IState>, Ref<IState> state) { entered.push_back(GameStates(state->StateId())); }});
        CakeSnapshotCache::Clear();
    }

    GameStates Current() const { return machine->CurrentState()->StateType(); }

    /// The host bakes nothing, but has a cake of the challenge's own to show.
    void HostWithBob(const std::string& code, Peer& bob) {
        ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
        ASSERT_TRUE(Finish(network->CreateLobbyAsync(code)).IsSuccess());
        Enter(bob, code, false);
        ASSERT_TRUE(Until([&] { return network->CurrentLobby()->ConnectedPlayers().size() == 2; }));
        const auto challenge = Assets::Load<MiniGameSequenceConfig>("Mariachi");
        network->LocalPlayer()->AssignSequence(challenge);
        Svc::GameController()->StartSession(challenge, false, false);
        ASSERT_TRUE(network->LocalPlayer()->Sequence());
    }
};

}

TEST_F(RevealStateTest, EveryoneWaitsForAllToLoadThenTheHostsOrderShowsTheCakesAndTheSnapshotsLeadOn) {
    Peer& bob = AddPeer('b');
    HostWithBob("EREVL", bob);
    machine->TransitionTo(GameStates::MpReveal);
    ASSERT_TRUE(Until([&] {
        return bob.Count<ReadyStateEvent>([](const auto& e) { return e.state == GameStates::MpReveal; }) == 1;
    }));
    Frames(20);
    EXPECT_FALSE(Svc::Window()->IsOpen(WindowID::MpReveal())) << "Bob has not loaded yet";
    // The reveal's place has set its own look by now; the snapshots must leave it as they found it.
    Graphics::Settings().fogDensity = 0.02f;

    // A guest's order counts for nothing.
    bob.Send(ShowPlayersEvent{{bob.Id()}});
    bob.Send(EnterStateEvent{bob.Id(), GameStates::MpReveal});
    bob.Send(ReadyStateEvent{bob.Id(), GameStates::MpReveal});
    ASSERT_TRUE(Until([&] { return bob.Heard<ShowPlayersEvent>() && bob.Count<ShowPlayersEvent>() == 2; }));
    const auto order = std::ranges::find_if(bob.received, [&](const NetworkMessage& m) {
        return m.type == typeid(ShowPlayersEvent) &&
               static_cast<const ShowPlayersEvent*>(m.data.get())->players.size() == 2;
    });
    ASSERT_NE(order, bob.received.end()) << "the host names every known player, in the room's order";

    // Bob sent no cake, so only the host's is shown, under its name.
    ASSERT_TRUE(Until([&] {
        const auto screen = Svc::Window()->GetWindow(WindowID::MpReveal());
        const auto reveal = screen ? screen->GetComponent<MpRevealWindow>() : nullptr;
        return reveal && reveal->CurrentlyVisiblePlayer() &&
               reveal->CurrentlyVisiblePlayer()->GetGuid() == network->LocalPlayer()->GetGuid();
    }));
    // The reveal's place has set its own look by now; the snapshots must hand back whatever fog it has.
    Graphics::Settings().fogDensity = 0.02f;
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpPostSession; }));
    EXPECT_NE(std::ranges::find(entered, GameStates::MpRevealSnapshot), entered.end());
    Ref<Texture> picture;
    EXPECT_TRUE(CakeSnapshotCache::TryGetValue(network->LocalPlayer().get(), picture));
    EXPECT_TRUE(CakeSnapshotCache::ShareCakeResultSnapshot());
    EXPECT_EQ(Graphics::Settings().fogDensity, 0.02f);
    EXPECT_FALSE(Svc::Window()->IsOpen(WindowID::Loading()));
}

TEST_F(RevealStateTest, AGuestWhoseScreenIsNotUpYetWhenTheHostsOrderComesFollowsItOnceItIs) {
    Peer& host = AddPeer('h');
    Enter(host, "EHELD", true);
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->JoinLobbyAsync("EHELD")).IsSuccess());
    host.SetOwn("HasFullyJoined", "bool", "true");
    const auto challenge = Assets::Load<MiniGameSequenceConfig>("Mariachi");
    network->LocalPlayer()->AssignSequence(challenge);
    Svc::GameController()->StartSession(challenge, false, false);
    machine->TransitionTo(GameStates::MpReveal);
    host.Send(EnterStateEvent{host.Id(), GameStates::MpReveal});
    host.Send(ReadyStateEvent{host.Id(), GameStates::MpReveal});
    ASSERT_TRUE(Until([&] {
        return host.Count<ReadyStateEvent>([](const auto& e) { return e.state == GameStates::MpReveal; }) == 1;
    }));

    // The host's screen came up first: its order reaches this device during its own intro.
    host.Send(ShowPlayersEvent{{network->LocalPlayer()->GetGuid(), host.Id()}});
    ASSERT_TRUE(HandledFrom(host));
    EXPECT_FALSE(Svc::Window()->IsOpen(WindowID::MpReveal())) << "too late to be held";
    ASSERT_TRUE(Until([&] {
        const auto screen = Svc::Window()->GetWindow(WindowID::MpReveal());
        const auto reveal = screen ? screen->GetComponent<MpRevealWindow>() : nullptr;
        return reveal && reveal->CurrentlyVisiblePlayer() &&
               reveal->CurrentlyVisiblePlayer()->GetGuid() == network->LocalPlayer()->GetGuid();
    })) << "the held order was never followed";
}

TEST_F(RevealStateTest, AHostLeftAloneIsToldSoAndGoesBackToTheMenu) {
    Peer& bob = AddPeer('c');
    HostWithBob("EALON", bob);
    machine->TransitionTo(GameStates::MpReveal);
    ASSERT_TRUE(bob.client.LeaveRoom(false));
    ASSERT_TRUE(Until([&] {
        if (!Svc::Window()->IsOpen(WindowID::GenericMessagePopup())) return false;
        const auto popup = WindowID::GenericMessagePopup()->GetWindow()->GetComponent<GenericMessagePopup>();
        return popup && popup->Context() && popup->Context()->messageKey.find("MpNoPlayersLeft") != std::string::npos;
    }));
    EXPECT_FALSE(network->IsConnected());
}

}
