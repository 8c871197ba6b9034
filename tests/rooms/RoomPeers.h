#pragma once

// The game's own network system on the real room service and cloud backend, with peers that speak the game's wire
// format, as other devices (or an attacker) would, and answer as the game's devices do.

#include "engine/assets/Assets.h"
#include "game/flow/GameState.h"
#include "game/flow/GameStateMachine.h"
#include "game/minigames/core/sequence/MiniGameSequenceRepository.h"
#include "game/minigames/core/session/GameController.h"
#include "game/multiplayer/local/LocalNetworkSystem.h"
#include "game/multiplayer/session/MultiplayerGateKeeper.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "game/multiplayer/session/StateTransitionTimeout.h"
#include "net/Region.h"
#include "services/cloud/CloudClient.h"
#include "tests/net/RoomHarness.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project::RoomTests {

/// Another device of the game in the room.
struct Peer : RoomPeer {
    /// What it answers, as the host, to whoever asks to join.
    RequestJoinReason admission = RequestJoinReason::Reconnect;
    /// It has said where it is, as a game does on every state it enters.
    bool reportedState = false;

    void OnMessage(const NetworkMessage& message, std::int32_t sender) override {
        // A host that lets in whoever asks, as `admission` says.
        if (message.type == typeid(RequestJoinEvent) && client.MasterActor() == client.LocalPlayer().actor) {
            const auto& request = *static_cast<const RequestJoinEvent*>(message.data.get());
            Send(RequestJoinResponseEvent{request.player, admission}, {sender});
        }
    }
    void OnSending(std::type_index type) override {
        reportedState = reportedState || type == typeid(StateTrackerEvents::EnterStateEvent) ||
                        type == typeid(StateTrackerEvents::ReadyStateEvent);
    }
};

struct NetworkSystemTest : RoomHarness<GameTest, Peer> {
    explicit NetworkSystemTest(const Testing::RoomServers::Place& place = {}) : RoomHarness(place) {
        launch.settings.server = servers.CloudAddress();
        launch.settings.roomServer = servers.RoomsAddress();
        launch.settings.serverTimeout = 30;
        launch.withoutMenus = true;
        Boot();
        // The game's own: the main scene chooses the room service's network system, and the simulation stays off.
        network = Scenes::FindComponent<SkeinNetworkSystem>();
        EXPECT_TRUE(network);
        EXPECT_EQ(Svc::NetworkSystem(), network);
        EXPECT_FALSE(Scenes::FindComponent<LocalNetworkSystem>());
        // A kicked peer stays in the room, however long a busy machine makes the test, unless the test is about
        // putting one out and says how soon.
        network->kickGrace = std::chrono::hours(1);
    }

    /// A peer is no game and says where it is only when a test has it say so: a game that sees a silent one leave
    /// finds no state of his to forget, and says so. Any other error fails the test as usual.
    void TearDown() override {
        for (const std::string& error : TakeErrors()) {
            const bool silentLeaver = std::ranges::any_of(peers, [&](const std::unique_ptr<Peer>& peer) {
                return !peer->reportedState &&
                       error == fmt::format("Failed to remove player ({}) from state cache", peer->Id());
            });
            if (!silentLeaver) ADD_FAILURE() << "Logged error: " << error;
        }
    }
};

}
