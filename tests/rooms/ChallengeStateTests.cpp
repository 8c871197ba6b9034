// From the lobby to the pre-session of a classic game in a real room: the host's draw, which the room remembers, and
// the challenge's reveal on each device.

#include "framework/core/json/JsonText.h"
#include "game/boot/SplashScreen.h"
#include "game/multiplayer/NetworkedGameState.h"
#include "game/multiplayer/lobby/FreeformSelection.h"
#include "game/multiplayer/session/LocationProvider.h"
#include "game/multiplayer/states/MpChallengeStates.h"
#include "game/ui/windows/WindowService.h"
#include "net/NetworkUtilities.h"
#include "tests/rooms/RoomPeers.h"
#include "tests/support/Finger.h"

namespace Corvane::Project {
namespace {

using namespace RoomTests;
using namespace StateTrackerEvents;

/// Where the challenge reveal leads; not this test's business.
struct BeforeTheSteps final : NetworkedGameState {};

// Runs the challenge states in a real room, with the pre-session replaced by a stub that marks the
// end of the path. The game is host in one test and guest in others, while scripted peers send the
// events that other devices would send. The machine enters at MpLocationReveal, where the host
// draws and all report ready, and moves on to MpChallengeReveal by the host's order.
struct ChallengeStateTest : NetworkSystemTest {
    Ref<GameStateMachine> machine = Svc::GameStateMachine();

    ChallengeStateTest() {
        if (const auto splash = SplashScreen::Instance()) splash->Hide();
        machine->ReplaceState<BeforeTheSteps>(GameStates::MpPreSession);
        machine->CreateTransition(machine->CurrentState()->StateType(), GameStates::MpLocationReveal);
    }
    GameStates Current() const { return machine->CurrentState()->StateType(); }
};

}

TEST_F(ChallengeStateTest, TheDrawnAndTheConfirmedChallengeTravelAsEnumItems) {
    const Ref<MiniGameSequenceConfig> classic = MiniGameSequenceConfigs::GetClassicSequenceConfigs().front();
    const MpFreeformSelectionContext themes;
    ASSERT_GT(themes.OptionCount(), 0);
    const Ref<MiniGameSequenceConfig> theme = themes.SelectedItem();
    // The registry works on untyped pointers, so each case carries its type, the event's address
    // and a reader that casts back to that type. The events are locals declared before the table
    // and must outlive it.
    struct Case {
        std::type_index type;
        const void* event;
        Ref<MiniGameSequenceConfig> config;
        std::function<Ref<MiniGameSequenceConfig>(const void*)> read;
    };
    const SelectSequenceEvent drawn{classic};
    const FreeformSelectionConfirmedEvent confirmed{theme};
    const Case cases[] = {
        {typeid(SelectSequenceEvent), &drawn, classic,
         [](const void* read) { return static_cast<const SelectSequenceEvent*>(read)->config; }},
        {typeid(FreeformSelectionConfirmedEvent), &confirmed, theme,
         [](const void* read) {
             return static_cast<const FreeformSelectionConfirmedEvent*>(read)->miniGameSequenceConfig;
         }},
    };
    for (const Case& one : cases) {
        const auto* entry = NetworkEventTypes::Find(one.type);
        ASSERT_TRUE(entry);
        const std::string json = entry->write(one.event).value_or("");
        const Framework::JsonValue parsed = Framework::ParseJson(json);
        // The expected text is an object with a single field, whose value is again an object
        // holding the guid under ItemGuid. A bare guid string as the value would fail the check
        // below.
        ASSERT_TRUE(parsed.IsObject() && parsed.AsObject().size() == 1) << json;
        const Framework::JsonValue& field = parsed.AsObject()[0].value;
        ASSERT_TRUE(field.IsObject()) << entry->wireName << ": " << json;
        const Framework::JsonValue* guid = field.Find("ItemGuid");
        ASSERT_TRUE(guid && guid->IsString()) << json;
        EXPECT_EQ(guid->AsString(), one.config->EnumItemGuid());
        const auto back = entry->read(json);
        ASSERT_TRUE(back) << json;
        // Reading the text back must give the same config that was written, not merely a matching
        // guid.
        EXPECT_EQ(one.read(back.get()), one.config) << json;
    }
}

TEST_F(ChallengeStateTest, TheHostDrawsOnceEverybodyIsThereAndEachDeviceRevealsTheChallengeByItself) {
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->CreateLobbyAsync("ECHAL")).IsSuccess());
    Peer& bob = AddPeer('b');
    Enter(bob, "ECHAL", false);
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->ConnectedPlayers().size() == 2; }));
    // The last one, which the room remembers, is not drawn again.
    const auto& classics = MiniGameSequenceConfigs::GetClassicSequenceConfigs();
    const std::string previous = classics.front()->EnumItemGuid();
    network->CurrentLobby()->SetProperty(RoomPropertyKeys::PREVIOUS_SEQUENCE, previous);
    // The host must know the previous challenge before it draws, so the test waits until the
    // property can be read from the lobby.
    ASSERT_TRUE(Until(
        [&] { return network->CurrentLobby()->TryGetProperty(RoomPropertyKeys::PREVIOUS_SEQUENCE).has_value(); }));

    machine->TransitionTo(GameStates::MpLocationReveal);
    Frames(20);
    // Makes sure that what the game has sent so far has arrived at Bob. Without it, the absence of
    // a draw could just mean that it was still on its way.
    ASSERT_TRUE(ReachedPeers({&bob}));
    EXPECT_FALSE(bob.Heard<SelectSequenceEvent>()) << "Bob has not arrived";
    // A guest's draw, sent on purpose, and of the very challenge that the host must not draw, so
    // the two can be told apart.
    bob.Send(SelectSequenceEvent{classics.front()});
    bob.Send(EnterStateEvent{bob.Id(), GameStates::MpLocationReveal});
    // Bob hears his own event as well as the host's, which makes two.
    ASSERT_TRUE(Until([&] { return bob.Count<SelectSequenceEvent>() == 2; }));
    // The type is compared before the cast, since the received data is untyped. The draw that is
    // not Bob's is the one with another config.
    const auto drawn = std::ranges::find_if(bob.received, [&](const NetworkMessage& m) {
        return m.type == typeid(SelectSequenceEvent) &&
               static_cast<const SelectSequenceEvent*>(m.data.get())->config != classics.front();
    });
    ASSERT_NE(drawn, bob.received.end());
    const std::string guid = static_cast<const SelectSequenceEvent*>(drawn->data.get())->config->EnumItemGuid();
    ASSERT_TRUE(Until([&] { return bool(Svc::GameController()->CurrentMiniGameSequence()); }));
    EXPECT_EQ(Svc::GameController()->CurrentMiniGameSequence()->Config()->EnumItemGuid(), guid)
        << "a guest's draw counts for nothing";
    ASSERT_TRUE(Until([&] {
        const std::any stored = network->CurrentLobby()->TryGetProperty(RoomPropertyKeys::PREVIOUS_SEQUENCE);
        // The pointer form of any_cast gives null for an empty value or another type, where the
        // reference form would throw.
        const auto* text = std::any_cast<std::string>(&stored);
        return text && *text == guid;
    }));

    bob.Send(ReadyStateEvent{bob.Id(), GameStates::MpLocationReveal});
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpChallengeReveal; }));
    ASSERT_TRUE(Until([&] { return Svc::Window()->IsOpen(WindowID::MpChallengeReveal()); }));
    Finger finger(application);
    // The number of taps needed is not fixed, so each poll taps once more and then looks whether
    // the pre-session has been reached.
    ASSERT_TRUE(Until([&] {
        finger.Tap(Vector2(270, 480));
        return Current() == GameStates::MpPreSession;
    })) << "Tavia's introduction is tapped through";
    EXPECT_TRUE(Svc::Window()->IsOpen(WindowID::Loading())) << "it stays up for the pre-session";
}

}

namespace Corvane::Project {

TEST_F(ChallengeStateTest, AHostWhoLeavesBeforeItsDrawLeavesItToTheNextOne) {
    Peer& bob = AddPeer('d');
    Enter(bob, "EHOST", true);
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->JoinLobbyAsync("EHOST")).IsSuccess());
    // The rest depends on Bob being the host, so that the game has no right to draw yet.
    ASSERT_FALSE(network->LocalPlayer()->IsHost());

    machine->TransitionTo(GameStates::MpLocationReveal);
    ASSERT_TRUE(Until([&] { return bob.Heard<EnterStateEvent>(); }));
    bob.Send(EnterStateEvent{bob.Id(), GameStates::MpLocationReveal});
    // From here on both players are in the state and the game knows it. A guest that wrongly drew
    // would do so now, so the frames and the round trip below give that draw time to come back.
    ASSERT_TRUE(HandledFrom(bob));
    Frames(20);
    ASSERT_TRUE(HeardItself()) << "a draw of its own would have come back";
    EXPECT_FALSE(Svc::GameController()->CurrentMiniGameSequence());

    // Bob goes without having drawn. The game becomes host with everybody already arrived, so no
    // further arrival will prompt the draw; the change of host has to.
    ASSERT_TRUE(bob.client.LeaveRoom(false));
    ASSERT_TRUE(Until([&] { return network->LocalPlayer()->IsHost(); }));
    ASSERT_TRUE(Until([&] { return bool(Svc::GameController()->CurrentMiniGameSequence()); }));
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpChallengeReveal; })) << "alone, it is ready at once";
}

}

namespace Corvane::Project {

TEST_F(ChallengeStateTest, AHostWhoLeavesWithEverybodyReadyLeavesTheOrderToTheNextOne) {
    Peer& bob = AddPeer('e');
    Enter(bob, "EORDR", true);
    ASSERT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
    ASSERT_TRUE(Finish(network->JoinLobbyAsync("EORDR")).IsSuccess());
    // Carol joins after the game, and the test relies on the game, not her, becoming host when Bob
    // leaves. She stays behind as the witness who counts the orders.
    Peer& carol = AddPeer('f');
    Enter(carol, "EORDR", false);
    // Bob is a scripted peer, so the flag that he has fully joined is set by hand.
    bob.SetOwn("HasFullyJoined", "bool", "true");
    ASSERT_TRUE(Until([&] { return network->CurrentLobby()->ConnectedPlayers().size() == 3; }));

    machine->TransitionTo(GameStates::MpLocationReveal);
    ASSERT_TRUE(Until([&] { return bob.Heard<EnterStateEvent>(); }));
    const Ref<MiniGameSequenceConfig> challenge = MiniGameSequenceConfigs::GetClassicSequenceConfigs().front();
    for (Peer* peer : {&bob, &carol}) peer->Send(EnterStateEvent{peer->Id(), GameStates::MpLocationReveal});
    bob.Send(SelectSequenceEvent{challenge});
    // The game reports itself ready once it has taken up the host's draw. The peers do not do this
    // by themselves, so their reports are sent below.
    ASSERT_TRUE(Until([&] { return bob.Heard<ReadyStateEvent>(); })) << "the drawn challenge has started";
    for (Peer* peer : {&bob, &carol}) peer->Send(ReadyStateEvent{peer->Id(), GameStates::MpLocationReveal});
    ASSERT_TRUE(
        Until([&] { return Svc::MultiplayerStateTracker()->AreAllInStateAndReady(GameStates::MpLocationReveal); }));
    int frames = 0;
    // Used only to let frames pass: the condition turns true at the 31st poll, and the result is
    // not needed.
    Until([&] { return ++frames > 30; });
    ASSERT_EQ(Current(), GameStates::MpLocationReveal) << "only the host's order moves the room";

    // Everybody is ready, and the host goes before it orders the room on.
    ASSERT_TRUE(bob.client.LeaveRoom(false));
    // Counts at Carol's end the orders to MpChallengeReveal, leaving out orders to other states.
    const auto orders = [&] {
        return carol.Count<DoTransitionEvent>(
            [](const DoTransitionEvent& order) { return order.state == GameStates::MpChallengeReveal; });
    };
    ASSERT_TRUE(Until([&] { return Current() == GameStates::MpChallengeReveal && orders() > 0; }));
    // The first order has arrived by now. The extra frames and the flush give a repeated one time
    // to reach Carol before the count is compared with exactly one.
    Frames(60);
    ASSERT_TRUE(ReachedPeers({&carol}));
    EXPECT_EQ(orders(), 1);
    EXPECT_TRUE(network->LocalPlayer()->IsHost());
}

}
