#pragma once

// The game's own network system on the real room service and cloud backend, with peers on the room service's client
// that speak the game's wire format, as other devices (or an attacker) would.

#include "engine/assets/Assets.h"
#include "engine/net/RoomClient.h"
#include "framework/core/app/BuildEnvironment.h"
#include "game/flow/GameState.h"
#include "game/flow/GameStateMachine.h"
#include "game/minigames/core/sequence/MiniGameSequenceRepository.h"
#include "game/minigames/core/session/GameController.h"
#include "game/multiplayer/session/MultiplayerGateKeeper.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "game/multiplayer/session/StateTransitionTimeout.h"
#include "net/Region.h"
#include "net/local/LocalNetworkSystem.h"
#include "net/skein/SkeinNetworkSystem.h"
#include "services/cloud/CloudClient.h"
#include "tests/support/GameTest.h"
#include "tests/support/RoomServers.h"

#include <thread>

namespace Corvane::Project::RoomTests {

using namespace Engine::Rooms;
using Engine::RoomClient;

/// Another device in the room: a client of the service that writes and reads the game's chunked messages.
struct Peer : RoomClient::Listener {
    RoomClient client;
    ChunkAssembler assembler;
    std::vector<NetworkMessage> received;
    std::uint32_t uid = 0;
    /// A device that has stopped: its connection lives on, but it handles nothing.
    bool frozen = false;
    /// What it answers, as the host, to whoever asks to join.
    RequestJoinReason admission = RequestJoinReason::Reconnect;

    Peer() { client.AddListener(this); }
    const std::string& Id() const { return client.LocalPlayer().userId; }

    void OnEvent(const RoomClient::Event& event) override {
        auto chunk = ChunkedEvent::Read(event.payload);
        if (!chunk) return;
        if (auto whole = assembler.Add(event.sender, std::move(*chunk))) {
            auto message = SkeinEventSystem::Decompress(whole->typeName, whole->body);
            if (!message) return;
            received.push_back(*message);
            // A host that lets in whoever asks, as `admission` says.
            if (message->type == typeid(RequestJoinEvent) && client.MasterActor() == client.LocalPlayer().actor) {
                const auto& request = *static_cast<const RequestJoinEvent*>(message->data.get());
                Send(RequestJoinResponseEvent{request.player, admission}, {event.sender});
            }
        }
    }

    template <class T> void Send(const T& data, std::vector<std::int32_t> targets = {}) {
        std::string typeName;
        const auto body = SkeinEventSystem::Compress(NetworkMessage::Of(data), typeName);
        ASSERT_TRUE(body);
        const std::uint32_t id = std::uint32_t(client.LocalPlayer().actor - 1) * 65'536u + uid++;
        for (const ChunkedEvent& chunk : ChunkedEvent::Cut(id, typeName, *body))
            ASSERT_TRUE(client.RaiseEvent(1, chunk.Write(), {.targets = targets}));
    }
    /// A player event of the player `guid`, whoever sends it.
    template <class T> void SendAs(const std::string& guid, const T& data) {
        const auto* entry = NetworkEventTypes::Find(typeid(T));
        Send(PlayerEventData{guid, entry->wireName, *entry->write(&data)});
    }
    void SetOwn(const std::string& key, const std::string& kind, const std::string& value) {
        SendAs(Id(), PropertyUpdatedEvent{{key, kind, value}});
    }
    template <class T> bool Heard() const { return Count<T>() > 0; }
    template <class T> long Count(const std::function<bool(const T&)>& test = nullptr) const {
        return std::ranges::count_if(received, [&](const NetworkMessage& m) {
            return m.type == typeid(T) && (!test || test(*static_cast<const T*>(m.data.get())));
        });
    }
};

struct NetworkSystemTest : GameTest {
    Testing::RoomServers servers;
    Ref<SkeinNetworkSystem> network;
    std::vector<std::unique_ptr<Peer>> peers;

    NetworkSystemTest() {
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
    }

    /// Runs frames, and the peers, until the condition holds, in real time, since the servers are real; false after a
    /// minute, a bound for a busy machine rather than a speed.
    bool Until(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            Frames();
            for (auto& peer : peers) {
                if (!peer->frozen) peer->client.Service();
            }
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    template <class T> T Finish(Task<T> task) {
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
        return task.Result();
    }

    Peer& AddPeer(char letter) {
        Peer& peer = *peers.emplace_back(std::make_unique<Peer>());
        peer.client.SetFixedRegion("europe");
        EXPECT_TRUE(peer.client.Connect(servers.RoomsAddress(), "", servers.TicketFor(std::string(40, letter))));
        EXPECT_TRUE(Until([&] { return peer.client.IsConnectedAndReady(); }));
        return peer;
    }
    void Enter(Peer& peer, const std::string& code, bool create, const std::string& version = "") {
        const std::string nv =
            version.empty() ? std::to_string(BuildEnvironment::Instance()->NetworkVersion()) : version;
        ASSERT_TRUE(create ? peer.client.CreateRoom(code, {.properties = {{"nv", nv}}}) : peer.client.JoinRoom(code));
        ASSERT_TRUE(Until([&] { return peer.client.InRoom(); }));
        peer.SetOwn("HasFullyJoined", "bool", "true");
    }
};

}
