#pragma once

// A network system on the real room service and cloud backend, with peers on the room service's client that speak the
// game's wire format, as other devices (or an attacker) would. It needs nothing above the network layer.

#include "engine/net/RoomClient.h"
#include "engine/scene/Application.h"
#include "framework/core/app/BuildEnvironment.h"
#include "net/skein/ChunkedEvents.h"
#include "net/skein/SkeinEventSystem.h"
#include "net/skein/SkeinNetworkSystem.h"
#include "net/skein/SkeinPlayer.h"
#include "tests/support/RoomServers.h"

#include <gtest/gtest.h>
#include <thread>

namespace Corvane::Project::RoomTests {

using namespace Engine::Rooms;
using Engine::RoomClient;

/// Another device in the room: a client of the service that writes and reads the game's chunked messages.
struct RoomPeer : RoomClient::Listener {
    RoomClient client;
    ChunkAssembler assembler;
    std::vector<NetworkMessage> received;
    std::uint32_t uid = 0;
    /// A device that has stopped: its connection lives on, but it handles nothing.
    bool frozen = false;

    /// Why its connection ended, once it has.
    std::optional<CloseCause> disconnected;

    RoomPeer() { client.AddListener(this); }
    ~RoomPeer() override = default;
    void OnDisconnected(CloseCause cause, const std::string&) override { disconnected = cause; }
    const std::string& Id() const { return client.LocalPlayer().userId; }

    /// What a device of the game does with a whole message that it has read, from the actor `sender`.
    virtual void OnMessage(const NetworkMessage&, std::int32_t) {}
    /// What it makes of sending a message of that class.
    virtual void OnSending(std::type_index) {}

    void OnEvent(const RoomClient::Event& event) override {
        auto chunk = ChunkedEvent::Read(event.payload);
        if (!chunk) return;
        if (auto whole = assembler.Add(event.sender, std::move(*chunk))) {
            auto message = SkeinEventSystem::Decompress(whole->typeName, whole->body);
            if (!message) return;
            received.push_back(*message);
            OnMessage(received.back(), event.sender);
        }
    }

    template <class T> void Send(const T& data, std::vector<std::int32_t> targets = {}) {
        OnSending(typeid(T));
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
    /// Whether it has heard the word `mark` that the game sent to the room.
    bool HeardMark(const std::string& mark) const {
        return Count<AssignSequenceEvent>([&](const AssignSequenceEvent& e) { return e.config == mark; }) > 0;
    }
    template <class T> bool Heard() const { return Count<T>() > 0; }
    template <class T> long Count(const std::function<bool(const T&)>& test = nullptr) const {
        return std::ranges::count_if(received, [&](const NetworkMessage& m) {
            return m.type == typeid(T) && (!test || test(*static_cast<const T*>(m.data.get())));
        });
    }
};

/// What a test of the network system on the real servers does, over a fixture `Base` that runs the application and
/// sets `network`, with peers of the class `P`.
template <class Base, class P = RoomPeer> struct RoomHarness : Base {
    Testing::RoomServers servers;
    Ref<SkeinNetworkSystem> network;
    std::vector<std::unique_ptr<P>> peers;
    /// The words that the helpers below send, told apart by their number.
    int marks = 0;
    /// When `Until` may run its next frame.
    std::chrono::steady_clock::time_point nextFrameAt;

    explicit RoomHarness(const Testing::RoomServers::Place& place = {}) : servers(place) {}

    /// Runs frames, and the peers, until the condition holds, in real time, since the servers are real: each frame
    /// takes at least its own length of real time, as a party's players keep it, so that a time-out of the game's
    /// lasts at least as long as on a device however slowly a busy machine carries the servers' answers. False after
    /// two minutes, a bound for a busy machine rather than a speed, and longer than any wait of the game's own here.
    bool Until(const std::function<bool()>& done) {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::minutes(2);
        while (Clock::now() < end) {
            const auto now = Clock::now();
            while (Clock::now() < nextFrameAt) {
                ServicePeers();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            this->Frames();
            nextFrameAt = std::max(now, nextFrameAt) + std::chrono::duration_cast<Clock::duration>(
                                                           std::chrono::duration<float>(Time::UnscaledDelta()));
            ServicePeers();
            if (done()) return true;
        }
        return false;
    }
    /// Lets the engine's clock run on by so much in one frame, as a device's does that was busy that long: for a wait
    /// of the game's own that a test would otherwise sit through.
    void Skip(double seconds) { this->application->RunFrame(float(seconds)); }
    void ServicePeers() {
        for (auto& peer : peers) {
            if (!peer->frozen) peer->client.Service();
        }
    }
    /// Runs the peers alone until the condition holds, so that the game's clock stands still; false after a minute.
    bool PeersUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            ServicePeers();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    /// Everything that the game has sent so far has reached these peers, and no frame has run meanwhile: the server
    /// passes on one sender's messages in order, so a word that the game sends to the room now comes after them all.
    bool ReachedPeers(std::initializer_list<P*> those) {
        const std::string mark = "mark " + std::to_string(++marks);
        if (network->SendEvent(AssignSequenceEvent{mark}, false, {}).IsFailed()) return false;
        network->Client().FlushNow();
        return PeersUntil([&] { return std::ranges::all_of(those, [&](P* p) { return p->HeardMark(mark); }); });
    }
    /// The game has heard everything that it sent so far itself, as it hears its own word to the room that follows.
    bool HeardItself() {
        const std::string mark = "mark " + std::to_string(++marks);
        bool heard = false;
        const auto own = network->Subscribe<AssignSequenceEvent>(
            {Unowned, [&](const AssignSequenceEvent& e) { heard = heard || e.config == mark; }});
        const bool sent = network->SendEvent(AssignSequenceEvent{mark}, false, {}).IsSuccess();
        const bool done = sent && Until([&] { return heard; });
        return done;
    }
    /// The game has handled everything that the peer, whom it knows as a player of the room, sent so far, and
    /// everything that reached the server before: a value that the peer writes now reaches the game after it all.
    bool HandledFrom(P& peer) {
        const std::string mark = std::to_string(++marks);
        peer.SetOwn("TestMark", "text", mark);
        return Until([&] {
            const auto player = network->FindPlayer(peer.Id());
            return player && player->template TryGetCustomProperty<std::string>("TestMark") == mark;
        });
    }
    template <class T> T Finish(Task<T> task) {
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
        return task.Result();
    }

    /// A peer on the room process of that index.
    P& AddPeer(char letter, std::size_t process = 0) {
        P& peer = *peers.emplace_back(std::make_unique<P>());
        peer.client.SetFixedRegion("europe");
        EXPECT_TRUE(peer.client.Connect(servers.RoomsAddress(process), "", servers.TicketFor(std::string(40, letter))));
        EXPECT_TRUE(Until([&] { return peer.client.IsConnectedAndReady(); }));
        return peer;
    }
    /// The game hosts the room `code`, in which Bob has been let in and Eve, there too, has not; the warnings so far
    /// are taken.
    std::pair<P&, P&> HostAMemberAndAStranger(const std::string& code) {
        EXPECT_TRUE(Finish(network->ConnectAsync()).IsSuccess());
        EXPECT_TRUE(Finish(network->CreateLobbyAsync(code)).IsSuccess());
        P& bob = AddPeer('b');
        Enter(bob, code, false);
        EXPECT_TRUE(Until([&] { return network->CurrentLobby()->KnownPlayers().size() == 2; }));
        P& eve = AddPeer('e');
        EXPECT_TRUE(eve.client.JoinRoom(code));
        EXPECT_TRUE(Until([&] { return eve.client.InRoom(); }));
        this->TakeWarnings();
        return {bob, eve};
    }
    /// The warnings of the messages that the game dropped since the warnings were last taken.
    std::vector<std::string> TakeDrops() {
        std::vector<std::string> drops;
        for (const std::string& warning : this->TakeWarnings()) {
            if (warning.starts_with("[MP] Dropped a ")) drops.push_back(warning);
        }
        return drops;
    }
    void Enter(P& peer, const std::string& code, bool create, const std::string& version = "") {
        const std::string nv =
            version.empty() ? std::to_string(Framework::BuildEnvironment::Instance()->NetworkVersion()) : version;
        ASSERT_TRUE(create ? peer.client.CreateRoom(code, {.properties = {{"nv", nv}}}) : peer.client.JoinRoom(code));
        ASSERT_TRUE(Until([&] { return peer.client.InRoom(); }));
        peer.SetOwn("HasFullyJoined", "bool", "true");
    }
};

}
