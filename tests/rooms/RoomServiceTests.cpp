// The room service as players meet it: the real cremio-rooms and cloud backend on loopback, and the engine's client.

#include "engine/net/RoomClient.h"
#include "rooms/RoomServer.h"
#include "server/RoomTickets.h"
#include "tests/support/RoomServers.h"

#include <arpa/inet.h>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Corvane::Engine {
namespace {

using namespace Rooms;
using Testing::RoomServers;

/// Remembers what a client heard, in order.
struct Recorder : RoomClient::Listener {
    // Successful callbacks only: refusals and disconnections go to the two optionals below, so an
    // exact comparison of this list says nothing about them.
    std::vector<std::string> heard;
    // Holds the same events, in the same order, as the "event ..." entries of `heard`, but whole,
    // for the tests that check the sender or its master flag.
    std::vector<RoomClient::Event> events;
    std::optional<CloseCause> disconnected;
    // Shared by failed creates and failed joins, and it keeps the last error. Reset it before
    // waiting for another refusal, or the wait ends at once on the old one.
    std::optional<RoomError> refused;

    // Plain "master" means the client reached the master server; "master 2" means that actor 2
    // became the room's master. Heard compares whole entries, so the two never mix.
    void OnConnectedToMaster() override { heard.push_back("master"); }
    void OnDisconnected(CloseCause cause, const std::string&) override { disconnected = cause; }
    void OnCreatedRoom() override { heard.push_back("created"); }
    void OnCreateRoomFailed(RoomError error, const std::string&) override { refused = error; }
    void OnJoinedRoom() override { heard.push_back("joined"); }
    void OnJoinRoomFailed(RoomError error, const std::string&) override { refused = error; }
    void OnLeftRoom() override { heard.push_back("left"); }
    void OnPlayerEntered(const RoomClient::Player& p) override {
        heard.push_back("entered " + std::to_string(p.actor));
    }
    void OnPlayerLeft(const RoomClient::Player& p) override { heard.push_back("gone " + std::to_string(p.actor)); }
    void OnRoomPropertiesChanged(const Properties&) override { heard.push_back("properties"); }
    void OnMasterSwitched(const RoomClient::Player& p) override {
        heard.push_back("master " + std::to_string(p.actor));
    }
    void OnEvent(const RoomClient::Event& event) override {
        events.push_back(event);
        heard.push_back("event " + event.payload);
    }
    // Looks through everything heard since the player was made, as the list is never cleared. Once
    // true it stays true, so give each event that a test waits for a payload of its own.
    bool Heard(const std::string& what) const { return std::ranges::find(heard, what) != heard.end(); }
};

// One player of a test: a secret, a client and its recorder. The client is given the recorder's
// address, so a Player must stay where it was built; the fixture holds them through unique_ptr for
// that reason.
struct Player {
    std::string secret;
    RoomClient client;
    Recorder recorder;
    explicit Player(std::string secret) : secret(std::move(secret)) { client.AddListener(&recorder); }
};

// A fresh fixture, and so fresh servers, for each test. `players` is declared after `servers`, so
// the clients are destroyed first, while their servers still run.
struct RoomServiceTest : testing::Test {
    RoomServers servers;
    std::vector<std::unique_ptr<Player>> players;

    // The secret is the letter forty times, and the secret decides the identity: a second Add('a')
    // is the same player on another connection, which the tests about returning and about twins
    // rely on. The reference stays good while the vector grows, until that player is erased.
    Player& Add(char letter) { return *players.emplace_back(std::make_unique<Player>(std::string(40, letter))); }

    /// Serves every client until the condition holds; fails after a minute, a bound on a busy machine, not a speed.
    void PumpUntil(const std::function<bool()>& condition) {
        // The condition is tested before the first Service, so one that already holds returns
        // without handling anything new.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition()) {
            // A fatal assertion leaves only this function, not the test that called it, so the
            // caller goes on and its own checks run on whatever state was reached.
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "waited in vain";
            // Everyone is served, not just the player waited for, since one player's progress
            // often needs another's messages to go out.
            for (auto& player : players) player->client.Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void Connect(Player& player, const std::string& region = "eu") {
        player.client.SetFixedRegion(region);
        // Cleared because the wait below ends on a connection or on a disconnection; a cause left
        // from an earlier session would end it at once.
        player.recorder.disconnected.reset();
        ASSERT_TRUE(player.client.Connect(servers.RoomsAddress(), "", servers.TicketFor(player.secret)));
        PumpUntil([&] { return player.client.IsConnectedAndReady() || player.recorder.disconnected; });
        // The wait accepts either outcome, so this is what tells success from a refusal.
        ASSERT_EQ(player.client.GetState(), RoomClient::State::OnMaster);
    }

    // Waits only for success: a refusal does not end the wait, so the name has to be free in the
    // player's region. The "nv" property is there for the first test to read back.
    void Create(Player& player, const std::string& name) {
        ASSERT_TRUE(player.client.CreateRoom(name, {.properties = {{"nv", "3"}}}));
        PumpUntil([&] { return player.client.InRoom(); });
    }

    void Join(Player& player, const std::string& name) {
        // A refusal left from an earlier attempt would end the wait before the answer to this one.
        player.recorder.refused.reset();
        ASSERT_TRUE(player.client.JoinRoom(name));
        PumpUntil([&] { return player.client.InRoom() || player.recorder.refused; });
        // gtest evaluates the streamed operand only when the assertion fails, so `refused` is not
        // read after a join that worked.
        ASSERT_TRUE(player.client.InRoom()) << NameOf(*player.recorder.refused);
    }

    // Keeps the client's own order, so comparing the result with {1, 2} checks the order of the
    // list as well as who is in it.
    std::vector<std::int32_t> Actors(const Player& player) const {
        std::vector<std::int32_t> actors;
        for (const auto& p : player.client.Players()) actors.push_back(p.actor);
        return actors;
    }
};

// One long scene: each part uses the rooms, players and event indexes left by the parts before it,
// so moving or adding an event changes what later lines find.
TEST_F(RoomServiceTest, PlayersMeetByCodeAndHearEachOtherThroughTheServer) {
    Player& ann = Add('a');
    Player& bob = Add('b');
    Player& cid = Add('c');
    Connect(ann);
    EXPECT_EQ(ann.client.Region(), "eu"); // as asked
    EXPECT_FALSE(ann.client.LocalPlayer().userId.empty());
    Create(ann, "Bakes");
    // Asked for as "Bakes", held as "BAKES" and joined below as "bakes": letter case does not tell
    // rooms apart.
    EXPECT_EQ(ann.client.RoomName(), "BAKES");
    EXPECT_EQ(ann.client.RoomProperties().at("nv"), "3");
    // The creator hears both "created" and "joined", in that order, and no "entered" for itself.
    EXPECT_EQ(ann.recorder.heard, (std::vector<std::string>{"master", "created", "joined"}));
    EXPECT_EQ(ann.client.MasterActor(), 1);

    Connect(bob);
    Join(bob, "bakes");
    // The same server but another region, so the room that Ann has open cannot be found from here.
    Connect(cid, "us");
    ASSERT_TRUE(cid.client.JoinRoom("BAKES"));
    PumpUntil([&] { return cid.recorder.refused.has_value(); });
    EXPECT_EQ(*cid.recorder.refused, RoomError::NoSuchRoom) << "rooms are per region";
    // A refused join does not cost the connection: the client is still on the master and could ask
    // again.
    EXPECT_EQ(cid.client.GetState(), RoomClient::State::OnMaster);

    // Bob's own join finishing says nothing about Ann, who learns of him by a separate message;
    // her list is compared only after it came.
    PumpUntil([&] { return ann.recorder.Heard("entered 2"); });
    EXPECT_EQ(Actors(ann), Actors(bob));
    EXPECT_EQ(Actors(bob), (std::vector<std::int32_t>{1, 2}));
    // The list was just shown to be {1, 2}, so index 1 is actor 2, Bob himself.
    EXPECT_TRUE(bob.client.Players()[1].isLocal);

    // To everyone, the sender too; stamped by the server with who sent it.
    ASSERT_TRUE(bob.client.RaiseEvent(1, "hello"));
    PumpUntil([&] { return ann.recorder.Heard("event hello") && bob.recorder.Heard("event hello"); });
    EXPECT_EQ(ann.recorder.events.back().sender, 2);
    EXPECT_EQ(ann.recorder.events.back().senderUserId, bob.client.LocalPlayer().userId);
    EXPECT_FALSE(ann.recorder.events.back().senderWasMaster);

    // To the listed actors only, in order: the sender's next word to everyone reaches it after anything of those.
    ASSERT_TRUE(ann.client.RaiseEvent(1, "first", {.targets = {2}}));
    ASSERT_TRUE(ann.client.RaiseEvent(1, "second", {.targets = {2}}));
    ASSERT_TRUE(ann.client.RaiseEvent(1, "to all"));
    PumpUntil([&] { return bob.recorder.Heard("event to all") && ann.recorder.Heard("event to all"); });
    // Ann's "to all" was sent last and has come back, so anything addressed to her from the two
    // before would already be here. That makes their absence conclusive without a further wait.
    EXPECT_FALSE(ann.recorder.Heard("event first") || ann.recorder.Heard("event second"));
    // Bob's events are "hello" at 0, his own, then "first" at 1, "second" at 2 and "to all" at 3.
    EXPECT_TRUE(bob.recorder.events.at(1).senderWasMaster);
    EXPECT_EQ(bob.recorder.events.at(1).payload, "first");

    // A property changes the writer's table only when the server echoes it.
    ASSERT_TRUE(bob.client.SetRoomProperties({{"gm", "\"Party\""}}));
    // No Service call lies between the request and this check, so a client that changed its own
    // table early would be caught here.
    EXPECT_FALSE(bob.client.RoomProperties().contains("gm"));
    PumpUntil([&] { return bob.client.RoomProperties().contains("gm") && ann.client.RoomProperties().contains("gm"); });

    // A name in use, and a full room.
    Player& dee = Add('d');
    Connect(dee);
    // Dee is in "eu", the default region of Connect, where Ann still holds BAKES.
    ASSERT_TRUE(dee.client.CreateRoom("BAKES", {}));
    PumpUntil([&] { return dee.recorder.refused.has_value(); });
    EXPECT_EQ(*dee.recorder.refused, RoomError::NameTaken);
    // With room for one, the creator alone fills it, and the next to join gets Full.
    ASSERT_TRUE(dee.client.CreateRoom("PAIR", {.maxPlayers = 1}));
    PumpUntil([&] { return dee.client.InRoom(); });
    // Still holds NoSuchRoom from the first part; without the reset the wait for Full would end on
    // it.
    cid.recorder.refused.reset();
    // Cid never got into a room, so there is none to leave and the call reports false.
    ASSERT_TRUE(cid.client.LeaveRoom(false) == false);
    // The region is chosen when connecting. Cid came in through "us" and has to connect anew, now
    // to "eu", before PAIR can be found at all.
    cid.client.Disconnect();
    PumpUntil([&] { return cid.recorder.disconnected.has_value(); });
    EXPECT_EQ(*cid.recorder.disconnected, CloseCause::ClientAsked);
    Connect(cid);
    ASSERT_TRUE(cid.client.JoinRoom("PAIR"));
    PumpUntil([&] { return cid.recorder.refused.has_value(); });
    EXPECT_EQ(*cid.recorder.refused, RoomError::Full);
}

TEST_F(RoomServiceTest, CachedEventsOutliveTheirSenderAndReachLateJoinersInOrder) {
    Player& ann = Add('a');
    Player& bob = Add('b');
    Connect(ann);
    Create(ann, "CACHE");
    Connect(bob);
    Join(bob, "CACHE");
    // Bob caches two events and then leaves, so whatever Cid hears later must come from the
    // server's copy, not from Bob.
    ASSERT_TRUE(bob.client.RaiseEvent(1, "one", {.cache = CacheOption::Add}));
    ASSERT_TRUE(bob.client.RaiseEvent(1, "two", {.cache = CacheOption::Add}));
    // Only the master may empty the cache.
    ASSERT_TRUE(bob.client.RaiseEvent(0, "", {.targets = {0}, .cache = CacheOption::Remove}));
    ASSERT_TRUE(bob.client.LeaveRoom(false));
    // Both ends are awaited: Ann's entry shows that the room let Bob go, Bob's that his client
    // finished leaving.
    PumpUntil([&] { return ann.recorder.Heard("gone 2") && bob.recorder.Heard("left"); });
    EXPECT_EQ(bob.client.GetState(), RoomClient::State::OnMaster) << "back on the master after a leave";

    Player& cid = Add('c');
    Connect(cid);
    Join(cid, "CACHE");
    PumpUntil([&] { return cid.recorder.Heard("event two"); });
    const std::vector<std::string> expected{"master", "joined", "event one", "event two"};
    // The exact list proves several things at once: the replay follows "joined", keeps the order
    // sent, repeats nothing, and Bob's attempt to empty the cache, made as actor 2, had no effect.
    EXPECT_EQ(cid.recorder.heard, expected);
    EXPECT_EQ(cid.recorder.events[0].sender, 2) << "stamped with the sender who has gone";

    // The same request as Bob's, now from the room's creator and master, so this time it takes
    // effect.
    ASSERT_TRUE(ann.client.RaiseEvent(0, "", {.targets = {0}, .cache = CacheOption::Remove}));
    // The server takes a player's messages in order: once cid hears ann's next word, the cache is empty.
    ASSERT_TRUE(ann.client.RaiseEvent(1, "emptied"));
    PumpUntil([&] { return cid.recorder.Heard("event emptied"); });
    Player& dee = Add('d');
    Connect(dee);
    Join(dee, "CACHE");
    // A replay would come before her own first word comes back.
    ASSERT_TRUE(dee.client.RaiseEvent(1, "here", {.targets = {dee.client.LocalPlayer().actor}}));
    PumpUntil([&] { return dee.recorder.Heard("event here"); });
    ASSERT_EQ(dee.recorder.events.size(), 1u);
    EXPECT_EQ(dee.recorder.events[0].payload, "here");
}

TEST_F(RoomServiceTest, AClientsCloseFollowsWhatItSentBeforeAndNothingThatItSendsAfter) {
    Player& ann = Add('a');
    Player& bob = Add('b');
    Connect(ann);
    Create(ann, "LAST");
    Connect(bob);
    Join(bob, "LAST");
    ASSERT_TRUE(bob.client.RaiseEvent(1, "goodbye"));
    ASSERT_TRUE(bob.client.Disconnect());
    // The result is left unchecked on purpose: what matters is that the exact list below has no
    // "event too late".
    bob.client.RaiseEvent(1, "too late");
    // "gone 2" is the last that Ann can hear of Bob, so her list is complete when it is compared.
    PumpUntil([&] { return ann.recorder.Heard("gone 2") && bob.recorder.disconnected.has_value(); });
    EXPECT_EQ(*bob.recorder.disconnected, CloseCause::ClientAsked);
    // "event goodbye" must stand before "gone 2": a client's own close may not overtake what it
    // sent earlier.
    const std::vector<std::string> expected{"master", "created", "joined", "entered 2", "event goodbye", "gone 2"};
    EXPECT_EQ(ann.recorder.heard, expected);
}

TEST_F(RoomServiceTest, MasterPassesOnWhenTheHostIsKilledAndADroppedPlayerTakesBackItsSeat) {
    Player& ann = Add('a');
    Player& bob = Add('b');
    Player& cid = Add('c');
    Connect(ann);
    Create(ann, "HOST");
    Connect(bob);
    Join(bob, "HOST");
    Connect(cid);
    Join(cid, "HOST");
    // Copied, not referenced: the erase below destroys Ann's client, and `ann` must not be used
    // after it.
    const std::string annsId = ann.client.LocalPlayer().userId;

    // The host's process dies: its connection simply ends.
    players.erase(players.begin());
    // Actors 2 and 3 remain and 2 takes over. Both clients are awaited, as each hears of the
    // change for itself.
    PumpUntil([&] { return bob.client.MasterActor() == 2 && cid.client.MasterActor() == 2; });
    // A dropped player keeps its place in the list, marked inactive; that place is what Ann takes
    // back below.
    EXPECT_TRUE(bob.client.FindPlayer(1)->inactive);
    EXPECT_TRUE(cid.recorder.Heard("master 2"));

    // Ann comes back with a new connection and a new ticket: the same seat, and the rest stays as it was.
    Player& again = Add('a');
    Connect(again);
    Join(again, "HOST");
    EXPECT_EQ(again.client.LocalPlayer().actor, 1);
    EXPECT_EQ(again.client.LocalPlayer().userId, annsId);
    // Coming back restores the seat but not the role: actor 1 had been master before, and Bob
    // keeps it now.
    EXPECT_EQ(again.client.MasterActor(), 2);
    PumpUntil([&] { return !bob.client.FindPlayer(1)->inactive; });
    EXPECT_EQ(Actors(bob), (std::vector<std::int32_t>{1, 2, 3}));

    // The master hands over; only the master can. Bob hears Cid's next word after any change that Cid caused.
    ASSERT_TRUE(cid.client.SetMaster(3));
    ASSERT_TRUE(cid.client.RaiseEvent(1, "tried"));
    PumpUntil([&] { return bob.recorder.Heard("event tried"); });
    EXPECT_EQ(bob.client.MasterActor(), 2);
    ASSERT_TRUE(bob.client.SetMaster(1));
    PumpUntil([&] { return cid.client.MasterActor() == 1 && bob.client.MasterActor() == 1; });
    // Checked last, after a genuine handover has reached Cid, so a late effect of the earlier
    // request would show too.
    EXPECT_FALSE(cid.recorder.Heard("master 3"));
}

TEST_F(RoomServiceTest, TheTicketIsTheIdentity) {
    Player& ann = Add('a');
    Connect(ann);
    Create(ann, "SEAT");

    // A ticket that the cloud did not sign.
    Player& forger = Add('f');
    std::string ticket = servers.TicketFor(forger.secret);
    // The ticket starts with the user id. Putting Ann's over it, at the same length, leaves the
    // rest as issued to the forger, so the signature no longer fits the name.
    ticket.replace(0, ann.client.LocalPlayer().userId.size(), ann.client.LocalPlayer().userId);
    // Connect returns true even though the ticket is bad: the refusal comes later, through
    // OnDisconnected.
    ASSERT_TRUE(forger.client.Connect(servers.RoomsAddress(), "", ticket));
    PumpUntil([&] { return forger.recorder.disconnected.has_value(); });
    EXPECT_EQ(*forger.recorder.disconnected, CloseCause::TicketRefused);
    Player& nobody = Add('n');
    ASSERT_TRUE(nobody.client.Connect(servers.RoomsAddress(), "", ""));
    PumpUntil([&] { return nobody.recorder.disconnected.has_value(); });
    EXPECT_EQ(*nobody.recorder.disconnected, CloseCause::TicketRefused);

    // The same player twice: the second cannot take the seat.
    Player& twin = Add('a');
    // The second connection itself is accepted; the clash shows only on joining the room where the
    // same id is still active. In the test of the killed host the seat was inactive, and there the
    // same id got it back.
    Connect(twin);
    ASSERT_TRUE(twin.client.JoinRoom("SEAT"));
    PumpUntil([&] { return twin.recorder.refused.has_value(); });
    EXPECT_EQ(*twin.recorder.refused, RoomError::IdAlreadyPresent);

    // Plain WebSocket goes to this machine only.
    Player& far = Add('x');
    // The address lies in a block reserved for documentation. The cause expected is
    // InsecureAddress rather than ConnectFailed, so the client must turn the address down by its
    // kind, not after trying it.
    ASSERT_TRUE(far.client.Connect("ws://192.0.2.1:8471", "", "ticket"));
    PumpUntil([&] { return far.recorder.disconnected.has_value(); });
    EXPECT_EQ(*far.recorder.disconnected, CloseCause::InsecureAddress);
}

TEST_F(RoomServiceTest, AFrameHandlesAShareOfWhatArrivedAndTheRestInOrderInTheNext) {
    Player& ann = Add('a');
    Player& bob = Add('b');
    Connect(ann);
    Create(ann, "MANY");
    Connect(bob);
    Join(bob, "MANY");
    // Ann must have received the news of Bob before `before` is read, or its bytes would be
    // counted as part of his events.
    PumpUntil([&] { return ann.recorder.Heard("entered 2"); });

    // All that bob sends has reached ann's machine before she handles any of it: the records, each with its size
    // before it, come to more than the records alone.
    const auto relayedSize = [&](const std::string& payload) {
        // Encodes the event as the service relays it, with sender 2, his id and the master flag,
        // since that is what Ann receives; it is longer than what Bob sends.
        return Encode(EventRelayed{2, bob.client.LocalPlayer().userId, false, 1, payload}).size();
    };
    // One deadline for the waits on bytes and for the frame loop below, not a minute for each.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Watches only the byte counter and never calls Service, so data piles up at Ann's end while
    // she handles none of it.
    const auto arrived = [&](std::uint64_t from, std::uint64_t bytes) {
        while (ann.client.BytesReceived() < from + bytes && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ann.client.BytesReceived() >= from + bytes;
    };
    // About 2,000 bytes each, so over 400,000 bytes in all, more than Ann may handle in one frame.
    constexpr int Sent = 200;
    const std::uint64_t before = ann.client.BytesReceived();
    std::uint64_t bytes = 0;
    for (int i = 0; i < Sent; ++i) {
        // The number comes first and spaces fill the rest. The check below looks for the number
        // and one space, so event 1 is not mistaken for 10 or 100.
        const std::string payload = std::to_string(i) + std::string(2'000, ' ');
        bytes += relayedSize(payload);
        ASSERT_TRUE(bob.client.RaiseEvent(1, payload, {.targets = {1}}));
    }
    // Nothing calls Bob's Service during this part, so his queued records are pushed out here.
    bob.client.FlushNow();
    ASSERT_TRUE(arrived(before, bytes));

    std::vector<std::size_t> perFrame;
    // Only Ann is served and PumpUntil is not used, so each turn is exactly one frame of hers and
    // can be counted.
    while (ann.recorder.events.size() < Sent) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "waited in vain";
        const std::size_t had = ann.recorder.events.size();
        ann.client.Service();
        perFrame.push_back(ann.recorder.events.size() - had);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_LE(std::ranges::max(perFrame), RoomClient::MaxRecordsPerService);
    // At least two frames, which shows that the share was really cut off and not merely large
    // enough for all.
    EXPECT_GE(perFrame.size(), 2u);
    for (int i = 0; i < Sent; ++i) EXPECT_TRUE(ann.recorder.events[i].payload.starts_with(std::to_string(i) + " "));

    // What a listener spends counts too: one heavy event a frame.
    struct Heavy : RoomClient::Listener {
        RoomClient& client;
        int heard = 0;
        explicit Heavy(RoomClient& client) : client(client) {}
        void OnEvent(const RoomClient::Event&) override {
            ++heard;
            // Claims the whole byte allowance of a frame from inside the callback. The event in
            // hand is finished, and the next one has to wait for another Service.
            client.Spend(RoomClient::MaxBytesPerService);
        }
    } heavy(ann.client);
    // The listener is a local object and the client outlives it, so it has to be removed before
    // the scope ends.
    ann.client.AddListener(&heavy);
    const std::uint64_t at = ann.client.BytesReceived();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(bob.client.RaiseEvent(1, "heavy", {.targets = {1}}));
    bob.client.FlushNow();
    // All three must be waiting before the first frame; otherwise one event a frame could be mere
    // slow arrival rather than the limit.
    ASSERT_TRUE(arrived(at, 3 * relayedSize("heavy")));
    for (int frame = 1; frame <= 3; ++frame) {
        ann.client.Service();
        // Exact in both directions: 1, 2, then 3. A frame that handled two events or none fails.
        EXPECT_EQ(heavy.heard, frame);
    }
    ann.client.RemoveListener(&heavy);
}

TEST_F(RoomServiceTest, SimulatedLagDelaysBothWaysAndKeepsTheOrder) {
    Player& ann = Add('a');
    Connect(ann);
    Create(ann, "SLOW");
    // Set after the room is made, so only the events are slowed. Half of the traffic one way is
    // marked as lost, yet the wait below needs all 20 events: loss may cost time, but neither an
    // event nor the order.
    ann.client.SetLag({.latency = 0.1f}, {.latency = 0.1f, .jitter = 0.05f, .loss = 0.5f});
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(ann.client.RaiseEvent(1, std::to_string(i)));
    PumpUntil([&] { return ann.recorder.events.size() == 20; });
    // 0.1 s out and 0.1 s back make the least possible round trip, 200 ms. There is no upper
    // bound, as a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ann.recorder.events[i].payload, std::to_string(i));
    // Twenty events at more than 6 bytes each, so above 120.
    EXPECT_GT(ann.client.BytesSent(), 20u * 6);
    // A relayed event carries the sender, its user id and the master flag besides the payload, so
    // more comes back than went out.
    EXPECT_GT(ann.client.BytesReceived(), ann.client.BytesSent());
}

TEST_F(RoomServiceTest, SpeaksTlsWhenGivenACertificateAndTrustsOnlyWhatItIsTold) {
    const Engine::TemporaryFolder folder;
    const auto certificate = folder.Path() / "certificate.pem", key = folder.Path() / "key.pem";
    // Makes a self-signed certificate for the loopback address on each run, which needs the
    // openssl program on the path. The address is given as a subject alternative name because
    // clients match IP addresses against that.
    const std::string command =
        "openssl req -x509 -newkey ed25519 -nodes -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key.string() + "' -out '" + certificate.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // This server gets a key pair of the test's own: the public half goes into the file that the
    // server reads, and the secret half signs the ticket below.
    const auto [publicKey, secretKey] = Server::RoomTickets::MakeKeys();
    std::ofstream(folder.Path() / "ticket.pub") << publicKey;
    // Port 0 lets the system pick a free one, so the address has to be asked of the server
    // afterwards.
    const Corvane::Rooms::RoomServer server(
        {.port = 0, .certificate = certificate, .privateKey = key, .ticketKey = folder.Path() / "ticket.pub"});
    ASSERT_TRUE(server.Address().starts_with("wss://127.0.0.1:"));
    const std::string ticket =
        Server::RoomTickets::Issue(Server::RoomTickets::ParseKey<64>(secretKey), "ann", std::time(nullptr));

    Player& stranger = Add('s');
    // Both clients use the same server and the same ticket; they differ only in the certificate
    // they are told to trust, so that alone decides the outcome.
    ASSERT_TRUE(stranger.client.Connect(server.Address(), "", ticket));
    PumpUntil([&] { return stranger.recorder.disconnected.has_value(); });
    EXPECT_EQ(*stranger.recorder.disconnected, CloseCause::ConnectFailed) << "a certificate nobody vouches for";

    Player& friendly = Add('f');
    ASSERT_TRUE(friendly.client.Connect(server.Address(), certificate.string(), ticket));
    PumpUntil([&] { return friendly.client.IsConnectedAndReady() || friendly.recorder.disconnected; });
    // The id is the name that the ticket was issued to, not one the client chose. The check also
    // tells success from a disconnection, since the wait ends on either.
    EXPECT_EQ(friendly.client.LocalPlayer().userId, "ann");
}

/// Whether a TCP connection to the numeric address and port is taken.
bool Answers(const std::string& address, int port) {
    // In numeric form only IPv6 addresses contain a colon, so this picks the family.
    const bool v6 = address.find(':') != std::string::npos;
    // Large enough for either family, and zeroed so that fields not set below are zero.
    sockaddr_storage to{};
    if (v6) {
        auto& in = reinterpret_cast<sockaddr_in6&>(to);
        in = {.sin6_family = AF_INET6, .sin6_port = htons(std::uint16_t(port))};
        inet_pton(AF_INET6, address.c_str(), &in.sin6_addr);
    } else {
        auto& in = reinterpret_cast<sockaddr_in&>(to);
        in = {.sin_family = AF_INET, .sin_port = htons(std::uint16_t(port))};
        inet_pton(AF_INET, address.c_str(), &in.sin_addr);
    }
    const int fd = socket(to.ss_family, SOCK_STREAM, 0);
    // The length has to be that of the address family in use, not that of the storage.
    const bool taken =
        connect(fd, reinterpret_cast<sockaddr*>(&to), v6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in)) == 0;
    close(fd);
    return taken;
}

TEST(RoomServerTest, ListensOnExactlyTheAddressItIsGiven) {
    const Engine::TemporaryFolder folder;
    std::ofstream(folder.Path() / "ticket.pub") << Server::RoomTickets::MakeKeys().first;
    // On Linux the whole 127 block is loopback, so the second probe would be answered by a server
    // listening on every address; that is how listening too widely shows.
    const std::vector<std::string> probes{"127.0.0.1", "127.0.0.2", "::1"};
    // `answers` runs parallel to `probes`: for host "::1", {false, false, true} means that only
    // the third probe gets through.
    const struct {
        std::string host;
        std::vector<bool> answers;
    } cases[] = {{"127.0.0.1", {true, false, false}}, {"::1", {false, false, true}}};
    for (const auto& [host, answers] : cases) {
        const Corvane::Rooms::RoomServer server({.host = host, .port = 0, .ticketKey = folder.Path() / "ticket.pub"});
        for (std::size_t i = 0; i < probes.size(); ++i)
            EXPECT_EQ(Answers(probes[i], server.Port()), answers[i]) << host << " heard on " << probes[i];
        // In a URL an IPv6 address stands in brackets, or its colons would run into the one before
        // the port.
        const std::string named = host == "::1" ? "[::1]" : host;
        EXPECT_EQ(server.Address(), "ws://" + named + ":" + std::to_string(server.Port()));
    }
    // An address that is not this machine's, and one that is no address.
    for (const std::string host : {"192.0.2.1", "no such host."})
        EXPECT_THROW(Corvane::Rooms::RoomServer({.host = host, .port = 0, .ticketKey = folder.Path() / "ticket.pub"}),
                     std::runtime_error)
            << host;
}

/// A client that writes whatever it is told to, as an attacker's would.
struct RawSocket {
    int fd = socket(AF_INET, SOCK_STREAM, 0);

    // Whether the service answered the handshake with status 101. Tests that expect to be turned
    // away read this instead of failing in the constructor.
    bool upgraded = false;

    // Connects and performs the WebSocket handshake before returning, so frames may be sent at
    // once. Pass false for `mustUpgrade` where a refusal is a normal answer.
    explicit RawSocket(const std::string& address, bool mustUpgrade = true) {
        sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(std::stoi(address.substr(address.rfind(':') + 1)))};
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        // EXPECT and not ASSERT: a fatal assertion returns, and gtest does not allow that in a
        // constructor.
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
        const std::string upgrade = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
                                    "Sec-WebSocket-Protocol: cremio-rooms\r\n\r\n";
        write(fd, upgrade.data(), upgrade.size());
        // Read one byte at a time up to the blank line, so that a frame sent right behind the
        // handshake stays in the socket for ReadUntil.
        std::string answer;
        char c;
        while (!answer.ends_with("\r\n\r\n") && read(fd, &c, 1) == 1) answer += c;
        upgraded = answer.starts_with("HTTP/1.1 101");
        if (mustUpgrade) EXPECT_TRUE(upgraded) << answer;
    }
    ~RawSocket() { close(fd); }

    /// One binary frame, masked with a key of zeros.
    void Send(const std::string& payload) { SendFrame(0x82, payload); }

    /// Any frame: `first` is the byte with the final bit and the opcode.
    void SendFrame(std::uint8_t first, const std::string& payload, bool masked = true) {
        // Nothing is checked here: the first byte goes out as given, so that tests can send frames
        // which a proper client library would not produce.
        std::string frame{static_cast<char>(first)};
        // The top bit of the second byte says whether a mask follows; the low seven bits hold the
        // length or a marker for a longer one.
        const char mask = masked ? '\x80' : '\0';
        if (payload.size() < 126) {
            frame += static_cast<char>(mask | payload.size());
        } else {
            // From 126 bytes on, the length follows in eight bytes, highest first: 300 becomes six
            // zeros, then 1 and 44.
            frame += static_cast<char>(mask | 127);
            for (int shift = 56; shift >= 0; shift -= 8) frame += static_cast<char>(payload.size() >> shift);
        }
        if (masked) frame += std::string(4, '\0');
        Write(frame + payload);
    }
    void Write(const std::string& bytes) {
        // A write may take only part of the bytes, so it goes on from where the last one stopped.
        // A failed write ends the sending without failing the test, which judges by what it reads
        // back.
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
            if (wrote <= 0) return;
            done += wrote;
        }
    }

    // Bytes received but not yet parsed. Between reads it may end in the middle of a frame.
    std::string in;
    // Grows over the life of the socket and is never cleared, so the conditions given to ReadUntil
    // look at everything since the handshake.
    std::vector<Message> messages;
    /// The binary frame, counted from 0, that brought each of `messages`.
    std::vector<std::size_t> frameOf;
    std::size_t frames = 0;
    /// Of the server's close frame, once it came.
    std::optional<int> closeCode;

    /// Reads until the condition holds or the server closes the connection; a minute at most, a bound for a busy
    /// machine.
    void ReadUntil(const std::function<bool()>& done) {
        timeval wait{.tv_sec = 60};
        // A read that waits this long returns an error, which ends the loop just as a close does.
        // The caller has to check what it got.
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char buffer[4096];
        while (!done()) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got <= 0) return;
            in.append(buffer, got);
            Parse();
        }
    }
    /// The records of the binary frames that arrive before the server closes the connection.
    std::vector<Message> ReadUntilClosed() {
        // A condition that never holds, so only a close, an error or the timeout ends the reading.
        ReadUntil([] { return false; });
        return messages;
    }
    void Parse() {
        // Takes as many whole frames as have arrived; the remainder stays in `in` until the next
        // read completes it.
        while (in.size() >= 2) {
            const auto opcode = in[0] & 0x0f;
            // Frames from a server carry no mask, so the payload starts right after the length: at
            // byte 2, or at byte 4 when the marker 126 announces a two-byte length.
            std::size_t length = in[1] & 0x7f, header = 2;
            if (length == 126) {
                if (in.size() < 4) return;
                // Highest byte first: 1 and 44 give 300. The casts matter because char may be
                // signed, and a byte above 127 would otherwise widen to a negative number.
                length = (std::uint8_t(in[2]) << 8) | std::uint8_t(in[3]), header = 4;
            }
            if (in.size() < header + length) return;
            // A view into `in`, so the erase at the end of the loop has to come after all use of
            // it.
            const std::string_view payload = std::string_view(in).substr(header, length);
            if (opcode == 2) {
                // One binary frame may carry several records. They all get the same number in
                // `frameOf`, which is how a test sees what left together.
                for (const std::string_view record : SplitBatch(payload)) {
                    messages.push_back(Decode(record));
                    frameOf.push_back(frames);
                }
                ++frames;
            } else if (opcode == 8 && payload.size() >= 2) {
                // The code is in the first two bytes, highest first: 0x03 0xe8 is 1000. The text
                // that may follow is not kept.
                closeCode = (std::uint8_t(payload[0]) << 8) | std::uint8_t(payload[1]);
            }
            in.erase(0, header + length);
        }
    }
};

/// The payloads of the events that a raw client heard, each with the frame that brought it.
std::vector<std::pair<std::string, std::size_t>> EventsHeard(const RawSocket& raw) {
    std::vector<std::pair<std::string, std::size_t>> events;
    for (std::size_t i = 0; i < raw.messages.size(); ++i) {
        // Other records are skipped, but their frames still count. The numbers are good for
        // comparing events with each other, not as an index that starts at 0.
        if (const auto* event = std::get_if<EventRelayed>(&raw.messages[i]))
            events.emplace_back(event->payload, raw.frameOf[i]);
    }
    return events;
}

TEST(RoomServerTest, WhatFollowsAWriteSoonLeavesTogetherWhenItsWindowEnds) {
    using Seconds = std::chrono::duration<double>;
    const Engine::TemporaryFolder folder;
    const auto [publicKey, secretKey] = Server::RoomTickets::MakeKeys();
    std::ofstream(folder.Path() / "ticket.pub") << publicKey << "\n";
    const auto secret = Server::RoomTickets::ParseKey<64>(secretKey);
    // Long enough that a busy machine cannot stretch a turn past it; and the service gathers however idle it is.
    constexpr double Window = 1;
    const Corvane::Rooms::RoomServer server(
        {.port = 0, .ticketKey = folder.Path() / "ticket.pub", .gatherSeconds = Window, .gatherFromBusyShare = 0});
    RawSocket a(server.Address()), b(server.Address());
    // Returns once the client is in the room. The whole list is searched because the answer to the
    // greeting comes before the room's.
    const auto enter = [&](RawSocket& raw, const std::string& user, const Message& ask) {
        raw.Send(Encode(Hello{Server::RoomTickets::Issue(secret, user, std::time(nullptr)), "europe"}));
        raw.Send(Encode(ask));
        raw.ReadUntil([&] {
            return std::ranges::any_of(raw.messages,
                                       [](const Message& m) { return std::holds_alternative<RoomEntered>(m); });
        });
    };
    // Has to finish before the next line, since the second client joins the room that this one
    // makes.
    enter(a, "a", CreateRoom{"GATHER", 6, {}});
    enter(b, "b", JoinRoom{"GATHER"});
    const auto heard = [](RawSocket& raw, const std::string& payload) {
        raw.ReadUntil([&] {
            return std::ranges::any_of(EventsHeard(raw), [&](const auto& event) { return event.first == payload; });
        });
    };
    const auto raise = [&](const std::string& payload) {
        a.Send(Encode(RaiseEvent{1, CacheOption::None, {}, payload}));
    };

    // A client quiet for longer than the window is written to at once; what follows soon waits for the window, and
    // then leaves together, in order, though nothing else wakes the service.
    std::this_thread::sleep_for(Seconds(Window * 1.2));
    raise("1");
    heard(b, "1");
    // Taken when "1" has arrived, a little after the service wrote it and opened the window, so
    // the measured gap can be slightly shorter than the window. The check below therefore asks for
    // 0.9 of it.
    const auto first = std::chrono::steady_clock::now();
    raise("2");
    // Far shorter than the window, yet enough for "2" and "3" to reach the service as separate
    // pieces, so finding them in one frame is the service's doing.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    raise("3");
    heard(b, "3");
    const auto gathered = std::chrono::steady_clock::now();
    EXPECT_GE(Seconds(gathered - first).count(), Window * 0.9);
    auto events = EventsHeard(b);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].first, "2");
    // The same frame number for "2" and "3" shows that they left together; the next check shows
    // that "1" went in an earlier frame.
    EXPECT_EQ(events[1].second, events[2].second);
    EXPECT_LT(events[0].second, events[1].second);

    // A close waits as the records do, and follows them.
    raise("4");
    // The two clients have separate connections with no order between them. The pause lets "4"
    // reach the service before the bad frame, while the window is still open.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // An unmasked frame from a client breaks the protocol, so the service has to close with 1002
    // while "4" still waits to be sent.
    b.SendFrame(0x82, "\x01", false);
    b.ReadUntilClosed();
    EXPECT_EQ(b.closeCode, 1002);
    events = EventsHeard(b);
    ASSERT_EQ(events.size(), 4u);
    // Reading "4" before the close shows that the close did not overtake or discard the waiting
    // record.
    EXPECT_EQ(events[3].first, "4");
}

TEST_F(RoomServiceTest, ABrokenClientIsLetGoWithAReasonAndTheRoomCarriesOn) {
    Player& ann = Add('a');
    Player& bob = Add('b');
    Connect(ann);
    Create(ann, "SAFE");
    Connect(bob);
    Join(bob, "SAFE");

    struct Case {
        std::string name;
        std::function<std::string()> record;
        CloseCause cause;
    };
    const std::string validEvent = Encode(RaiseEvent{1, CacheOption::None, {}, "x"});
    const std::vector<Case> cases{
        {"a malformed record", [] { return std::string("\x06\x01\x00\xff\xff\xff\x7f", 7); },
         CloseCause::MalformedMessage},
        {"a chunk larger than a record may be",
         [] { return Encode(RaiseEvent{1, CacheOption::None, {}, std::string(60'000, 'x')}); },
         CloseCause::FrameTooLarge},
        {"a record that only the service sends", [] { return Encode(EventRelayed{1, "forged", true, 1, "x"}); },
         CloseCause::MalformedMessage},
    };
    // Goes up with each case, 'p', 'q', 'r', so every broken client is another player and no seat
    // left by an earlier one stands in its way.
    char secret = 'p';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawSocket raw(servers.RoomsAddress());
        raw.Send(Encode(Hello{servers.TicketFor(std::string(40, secret++)), "eu"}));
        // The client enters the real room first, so that letting it go touches the room that Ann
        // and Bob are in.
        raw.Send(Encode(JoinRoom{"SAFE"}));
        raw.Send(c.record());
        // Returns when the service hangs up. If it did not, the read timeout would end this, and
        // the check for Closing as the last record would fail.
        const std::vector<Message> answers = raw.ReadUntilClosed();
        ASSERT_FALSE(answers.empty());
        ASSERT_TRUE(std::holds_alternative<Closing>(answers.back()));
        EXPECT_EQ(std::get<Closing>(answers.back()).cause, c.cause);
    }
    // A flood of records.
    {
        RawSocket raw(servers.RoomsAddress());
        raw.Send(Encode(Hello{servers.TicketFor(std::string(40, 'q')), "eu"}));
        // Small and well-formed records, so it is their number alone that ends the connection.
        for (int i = 0; i < 400; ++i) raw.Send(Encode(SetMaster{1}));
        const std::vector<Message> answers = raw.ReadUntilClosed();
        ASSERT_FALSE(answers.empty());
        EXPECT_EQ(std::get<Closing>(answers.back()).cause, CloseCause::TooManyMessages);
    }

    ASSERT_TRUE(ann.client.RaiseEvent(1, "still here"));
    // Ann and Bob were not served while the raw clients ran; here they catch up on all that
    // happened meanwhile.
    PumpUntil([&] { return bob.recorder.Heard("event still here"); });
    // Ann is 1 and Bob is 2, and both must be active; anyone still listed with a higher number
    // must be inactive.
    for (const auto& p : bob.client.Players()) EXPECT_EQ(p.inactive, p.actor > 2) << "those let go have left the room";
    EXPECT_EQ(ann.client.MasterActor(), 1);
    EXPECT_FALSE(ann.recorder.disconnected || bob.recorder.disconnected);
}

}
}

namespace Corvane::Engine {
namespace {

using namespace Rooms;
using Testing::RoomServers;

// Empty when nothing came or when the last record is not a Closing. Compared with a cause, an
// empty result is simply unequal, so the check fails instead of throwing.
std::optional<CloseCause> ClosingCause(const std::vector<Message>& messages) {
    if (messages.empty() || !std::holds_alternative<Closing>(messages.back())) return std::nullopt;
    return std::get<Closing>(messages.back()).cause;
}

TEST(RoomServiceFrames, TheServiceSpeaksWebSocketByTheRules) {
    const RoomServers servers;
    struct Case {
        std::string name;
        std::function<void(RawSocket&)> send;
        int code;
    };
    // In the first byte 0x80 marks the last piece, and the low four bits are the opcode: 0
    // continues, 1 is text, 2 binary, 8 close, 9 ping, 10 pong. By the WebSocket standard, 1002 is
    // a protocol error and 1007 a payload that does not fit its type. The close payloads start
    // with a code, highest byte first: 0x13 0x88 is 5000, 0x03 0xe8 is 1000.
    const std::vector<Case> cases{
        {"text that is not UTF-8", [](RawSocket& raw) { raw.SendFrame(0x81, "caf\xc3\x28"); }, 1007},
        {"a close code nobody may send", [](RawSocket& raw) { raw.SendFrame(0x88, std::string("\x13\x88", 2)); }, 1002},
        {"a close code that is fine", [](RawSocket& raw) { raw.SendFrame(0x88, std::string("\x03\xe8", 2)); }, 1000},
        {"a frame without a mask", [](RawSocket& raw) { raw.SendFrame(0x82, "\x01", false); }, 1002},
        {"a ping without a mask", [](RawSocket& raw) { raw.SendFrame(0x89, "", false); }, 1002},
        {"text cut inside a character",
         [](RawSocket& raw) {
             // 0xc3 opens a two-byte character, which the piece ends inside, and 0x28 in the next
             // cannot continue it. The service has to carry its UTF-8 check from one piece to the
             // next to notice.
             raw.SendFrame(0x01, "caf\xc3");
             raw.SendFrame(0x80, "\x28");
         },
         1007},
        {"a close reason that is not UTF-8",
         [](RawSocket& raw) { raw.SendFrame(0x88, std::string("\x03\xe8\xff", 3)); }, 1007},
        {"a close frame of one byte", [](RawSocket& raw) { raw.SendFrame(0x88, "\x03"); }, 1002},
        {"a reserved bit", [](RawSocket& raw) { raw.SendFrame(0xc2, "\x01"); }, 1002},
        {"an opcode nobody gave out", [](RawSocket& raw) { raw.SendFrame(0x83, "\x01"); }, 1002},
        {"a ping in pieces", [](RawSocket& raw) { raw.SendFrame(0x09, ""); }, 1002},
        {"a ping too long", [](RawSocket& raw) { raw.SendFrame(0x89, std::string(126, 'p')); }, 1002},
        {"a piece of nothing", [](RawSocket& raw) { raw.SendFrame(0x80, "\x01"); }, 1002},
        {"a new message inside another",
         [](RawSocket& raw) {
             // Opens a binary message without the final bit. After it only a continuation or a
             // control frame may come, so the new message in the next frame is the error.
             raw.SendFrame(0x02, "\x01");
             raw.SendFrame(0x82, "\x01");
         },
         1002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawSocket raw(servers.RoomsAddress());
        // No greeting is sent first, so the framing rules have to hold before the service knows
        // any player.
        c.send(raw);
        raw.ReadUntilClosed();
        // Stays empty if the connection merely dropped, so the service must send a close frame
        // with the code, not just hang up.
        EXPECT_EQ(raw.closeCode, c.code);
    }
}

TEST(RoomServiceFrames, EveryFrameCountsAgainstTheRate) {
    const RoomServers servers;
    struct Case {
        std::string name;
        std::function<void(RawSocket&)> flood;
    };
    const std::vector<Case> cases{
        {"pings",
         [](RawSocket& raw) {
             for (int i = 0; i < 20'000; ++i) raw.SendFrame(0x89, "");
         }},
        {"pongs",
         [](RawSocket& raw) {
             for (int i = 0; i < 20'000; ++i) raw.SendFrame(0x8a, "");
         }},
        {"empty pieces of a record",
         [](RawSocket& raw) {
             // Opens a record and never finishes it: neither this nor the pieces after it have the
             // final bit. No record is ever completed and no byte of payload arrives, so only
             // counting frames can stop it.
             raw.SendFrame(0x02, "");
             for (int i = 0; i < 400; ++i) raw.SendFrame(0x00, "");
         }},
    };
    char secret = 'a';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawSocket raw(servers.RoomsAddress());
        // Greets the service properly first, so that the flood is the only reason left for the
        // Closing.
        raw.Send(Encode(Hello{servers.TicketFor(std::string(40, secret++)), "eu"}));
        c.flood(raw);
        EXPECT_EQ(ClosingCause(raw.ReadUntilClosed()), CloseCause::TooManyMessages);
    }

    // Records as large as they may be, as fast as the rate lets them come, each count once.
    RawSocket raw(servers.RoomsAddress());
    raw.Send(Encode(Hello{servers.TicketFor(std::string(40, 'z')), "eu"}));
    // About 6.4 million bytes in 200 records. The client is in no room and gets no answer to
    // these, so the only thing that could come back is a Closing for going too fast.
    for (int i = 0; i < 200; ++i) raw.Send(Encode(RaiseEvent{1, CacheOption::None, {}, std::string(32'000, 'x')}));
    raw.Send(Encode(JoinRoom{"NONE"}));
    // Two records are expected: the answer to the greeting, and the refusal of a room that does
    // not exist. That refusal shows the connection outlived everything sent before it.
    raw.ReadUntil([&] { return raw.messages.size() >= 2; });
    ASSERT_EQ(raw.messages.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<RoomRefused>(raw.messages.back()));
}

/// Processor seconds that a process has used.
double ProcessorSeconds(int process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The second field is the program's name in brackets, which may itself hold spaces or
    // brackets. Cutting after the last ')' and the space behind it makes the rest start at field
    // 3.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    // Counts from 3 to match the field numbers of /proc: 14 is the time spent in user mode and 15
    // in the kernel, both in clock ticks.
    for (int i = 3; fields >> field && i <= 15; ++i) {
        if (i == 14 || i == 15) ticks += std::stod(field);
    }
    // At 100 ticks a second, 150 ticks are 1.5 seconds.
    return ticks / double(sysconf(_SC_CLK_TCK));
}

TEST(RoomServiceFrames, AtTheLimitOfOpenFilesTheServiceRefusesAndWaits) {
    const RoomServers servers({.fileLimit = 64});
    std::vector<std::unique_ptr<RawSocket>> players;
    int welcomed = 0, refused = 0;
    for (int i = 0; i < 40; ++i) {
        // The vector keeps every socket open, so the players let in go on using up the service's
        // files while the later ones try.
        auto& raw = *players.emplace_back(std::make_unique<RawSocket>(servers.RoomsAddress()));
        // The index makes each secret different, so these are forty players and not one player
        // forty times.
        raw.Send(Encode(Hello{servers.TicketFor("player" + std::to_string(i) + std::string(30, 'p')), "eu"}));
        raw.ReadUntil([&] { return !raw.messages.empty(); });
        ASSERT_FALSE(raw.messages.empty());
        welcomed += std::holds_alternative<Welcome>(raw.messages.front());
        refused += ClosingCause(raw.messages) == CloseCause::ServerFull;
    }
    EXPECT_GE(welcomed, 16);
    // Each client's first record is either a Welcome or a Closing with ServerFull; any other
    // answer makes the sum fall short of 40.
    EXPECT_EQ(welcomed + refused, 40);
    EXPECT_GT(refused, 0);
    // More connections than files: they wait for the service rather than spin it.
    std::vector<int> waiting;
    for (int i = 0; i < 40; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{.sin_family = AF_INET,
                       .sin_port =
                           htons(std::stoi(servers.RoomsAddress().substr(servers.RoomsAddress().rfind(':') + 1)))};
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        // The system completes these connections in the listening queue, without the service
        // accepting them, and no handshake is sent. The result is not needed: it is enough that
        // connections are pending.
        connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
        waiting.push_back(fd);
    }
    const double before = ProcessorSeconds(servers.RoomsProcess());
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // A loop that kept being woken by connections it cannot accept would use close to a full
    // second of processor time here; one that waits uses next to none.
    EXPECT_LT(ProcessorSeconds(servers.RoomsProcess()) - before, 0.5) << "the loop spins";
    for (const int fd : waiting) close(fd);
    // Closes the sockets of all the players and so gives the service its files back.
    players.clear();
    // Once the service has seen them go, which the tries wait for, a newcomer is welcome.
    bool welcome = false;
    // Up to 100 tries with 50 ms between them, so about five seconds besides the time that the
    // tries take themselves.
    for (int tries = 0; tries < 100 && !welcome; ++tries) {
        // The service may still be full, so here a failed handshake means trying again and not a
        // failed test.
        RawSocket late(servers.RoomsAddress(), false);
        if (late.upgraded) {
            late.Send(Encode(Hello{servers.TicketFor(std::string(40, 'z')), "eu"}));
            late.ReadUntil([&] { return !late.messages.empty(); });
            // The list is empty if the service closed without a word, and a first record other
            // than Welcome counts as not yet; both lead to another try.
            welcome = !late.messages.empty() && std::holds_alternative<Welcome>(late.messages.front());
        }
        if (!welcome) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(welcome);
}

}
}
