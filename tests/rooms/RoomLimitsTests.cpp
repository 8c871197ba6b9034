// The room service's rules with no sockets: a fake transport and a clock that moves only when told.

#include "rooms/RoomService.h"

#include <gtest/gtest.h>

namespace Corvane::Rooms {
namespace {

// Drives a RoomService in-process and checks whom it admits, refuses or closes. Messages go in
// encoded through the fixture, and the replies are decoded and filed by client, where the tests
// look them up by type. The service reads its time from the fixture's `now`, so a deadline passes
// only when a test moves it. Tests that change the limits call Restart before opening any client.
// The last test needs no service and checks how records are packed into a batch and split again.
struct FakeTransport final : RoomTransport {
    // Nothing is removed when a client closes, so a test that reused a client number would also
    // find the earlier connection's messages.
    std::map<ClientId, std::vector<Message>> sent;
    std::set<ClientId> closed;
    // Send never adds to this. A client looks slow only because a test wrote a figure here, and it
    // stays slow until the test takes it out.
    std::map<ClientId, std::size_t> pending;

    void Send(ClientId client, std::string_view record) override { sent[client].push_back(Decode(record)); }
    void Close(ClientId client) override { closed.insert(client); }
    std::size_t PendingBytes(ClientId client) const override {
        return pending.contains(client) ? pending.at(client) : 0;
    }
    std::size_t TotalPendingBytes() const override {
        std::size_t total = 0;
        for (const auto& [client, bytes] : pending) total += bytes;
        return total;
    }

    // Copies out the messages of one type in the order sent, so back() is the latest. The result
    // is empty for a client that was sent none, and then back() must not be called.
    template <class T> std::vector<T> Of(ClientId client) const {
        std::vector<T> found;
        if (!sent.contains(client)) return found;
        for (const Message& m : sent.at(client)) {
            if (const T* t = std::get_if<T>(&m)) found.push_back(*t);
        }
        return found;
    }
    // Reads the cause from the last Closing record, not from `closed`. With no such record the
    // result is empty, which equals no cause, so a comparison with an expected cause fails
    // cleanly.
    std::optional<CloseCause> ClosedFor(ClientId client) const {
        const auto closing = Of<Closing>(client);
        return closing.empty() ? std::nullopt : std::optional(closing.back().cause);
    }
};

struct RoomLimitsTest : testing::Test {
    FakeTransport transport;
    RoomService::Clock::time_point now{};
    RoomLimits limits;
    // Declared after the transport, the clock and the limits, so it is destroyed before the things
    // it was given to work with.
    std::unique_ptr<RoomService> service;

    RoomLimitsTest() { Restart(); }
    // Rooms, seats and connections go with the old service, but the transport's records, the clock
    // and the ticket counter carry on.
    void Restart() {
        service = std::make_unique<RoomService>(
            limits,
            // "ok:" and the user, then anything after a '#' to tell one ticket from another.
            [](std::string_view ticket) -> std::optional<std::string> {
                if (!ticket.starts_with("ok:")) return std::nullopt;
                // For "ok:ann#7" the '#' is at 6, so 6 - 3 = 3 characters from position 3 give
                // "ann". Without a '#' the count is huge and substr stops at the end of the
                // ticket.
                return std::string(ticket.substr(3, ticket.find('#') - 3));
            },
            transport, [this] { return now; });
    }
    // The clock jumps in one step and the service ticks once, at the end of it. Tests that add to
    // `now` themselves move the time without a tick.
    void Pass(int milliseconds) {
        now += std::chrono::milliseconds(milliseconds);
        service->Tick();
    }
    void Say(RoomTransport::ClientId client, const Message& message) { service->Received(client, Encode(message)); }
    /// A fresh ticket of the user's.
    std::string Ticket(const std::string& user) { return "ok:" + user + "#" + std::to_string(++tickets); }
    // Counts on across Restart, so no two calls of Ticket give the same string. A repeated one
    // would be refused, as ATicketOpensOneConnection shows.
    int tickets = 0;
    /// A signed-in client in the room, made if missing.
    void Enter(RoomTransport::ClientId client, const std::string& user, const std::string& room = "ROOM") {
        service->Opened(client);
        Say(client, Hello{Ticket(user), "europe"});
        // The choice depends on whether the service has any room at all, not on this name. With
        // another room open, a new name is joined, not made, so tests with several rooms send
        // CreateRoom themselves.
        if (service->RoomCount() == 0)
            Say(client, CreateRoom{room, 0, {}});
        else
            Say(client, JoinRoom{room});
    }
};

TEST_F(RoomLimitsTest, SilentAndDroppedClientsTimeOut) {
    service->Opened(1);
    Pass(9'000);
    EXPECT_FALSE(transport.ClosedFor(1));
    // 9,000 + 1,500 = 10,500 ms without a Hello, so the deadline is pinned between 9 and 10.5
    // seconds after opening.
    Pass(1'500);
    EXPECT_EQ(transport.ClosedFor(1), CloseCause::TimedOut);

    Enter(2, "ann");
    Enter(3, "bob");
    service->Closed(3);
    EXPECT_EQ(transport.Of<PlayerLeft>(2).back().inactive, true) << "the seat is kept for a while";
    Pass(61'000);
    EXPECT_EQ(transport.Of<PlayerLeft>(2).back().inactive, false) << "then given up";
    service->Closed(2);
    // Ann's own minute starts at her Closed call, so the time already spent waiting for Bob does
    // not count towards it.
    Pass(61'000);
    EXPECT_EQ(service->RoomCount(), 0u) << "a room nobody comes back to ends";
}

TEST_F(RoomLimitsTest, EachLimitLetsOnlyItsBreakerGo) {
    limits.maxCachedEvents = 2;
    limits.maxPendingBytes = 1'000;
    Restart();
    Enter(1, "host");
    Enter(2, "cacher");
    Say(2, RaiseEvent{1, CacheOption::Add, {}, "a"});
    Say(2, RaiseEvent{1, CacheOption::Add, {}, "b"});
    EXPECT_FALSE(transport.ClosedFor(2));
    Say(2, RaiseEvent{1, CacheOption::Add, {}, "c"});
    EXPECT_EQ(transport.ClosedFor(2), CloseCause::CacheFull);

    Enter(3, "slow");
    transport.pending[3] = 2'000;
    // Sent to client 3 alone, whose 2,000 waiting bytes are over the 1,000 allowed. The host's own
    // count of relayed events is left as it was.
    Say(1, RaiseEvent{1, CacheOption::None, {3}, "to the slow one"});
    EXPECT_EQ(transport.ClosedFor(3), CloseCause::TooManyPending);

    Enter(4, "chatty");
    // The clock stands still, so all 300 records fall in one instant. They name the actor who is
    // already master, which leaves the rate as the only thing tested.
    for (int i = 0; i < 300; ++i) Say(4, SetMaster{1});
    EXPECT_EQ(transport.ClosedFor(4), CloseCause::TooManyMessages);
    Pass(10'000);
    Enter(5, "patient");
    // 600 records at 20 ms apart take 12 seconds. That is twice the number that closed the chatty
    // client, so a limit on the total instead of the rate would fail here.
    for (int i = 0; i < 600; ++i) {
        now += std::chrono::milliseconds(20);
        Say(5, SetMaster{1});
    }
    EXPECT_FALSE(transport.ClosedFor(5)) << "fifty records a second is within the rate";

    EXPECT_FALSE(transport.ClosedFor(1));
    // The two are "a" and "b". The third event, "c", closed its sender and was not relayed.
    EXPECT_EQ(transport.Of<EventRelayed>(1).size(), 2u) << "the host heard the cached events and nothing else broke";
}

TEST_F(RoomLimitsTest, ARejoinerGetsItsSeatAndTheCacheStampedAsSent) {
    Enter(1, "ann");
    Enter(2, "bob");
    Say(2, RaiseEvent{1, CacheOption::Add, {}, "from bob"});
    service->Closed(1);
    EXPECT_EQ(transport.Of<MasterSwitched>(2).back().actor, 2);
    Enter(3, "ann");
    const RoomEntered entered = transport.Of<RoomEntered>(3).back();
    EXPECT_EQ(entered.actor, 1);
    // Ann made the room and gets her old actor number back, but not the master's place, which
    // passed to Bob when she dropped.
    EXPECT_EQ(entered.master, 2);
    const EventRelayed replayed = transport.Of<EventRelayed>(3).back();
    EXPECT_EQ(replayed.sender, 2);
    EXPECT_EQ(replayed.senderUserId, "bob");
    // Bob is master by the time of the replay but was not when he raised the event. The stamp must
    // be kept with the event, not worked out when it is replayed.
    EXPECT_TRUE(replayed.senderWasMaster == false);

    // A second connection of ann's is refused the seat.
    service->Opened(4);
    Say(4, Hello{Ticket("ann"), "europe"});
    // The room was made as "ROOM". Being refused for the seat, not for an unknown room, shows that
    // the case of a code does not matter.
    Say(4, JoinRoom{"room"});
    EXPECT_EQ(transport.Of<RoomRefused>(4).back().error, RoomError::IdAlreadyPresent);
    service->Opened(5);
    Say(5, Hello{"forged", "europe"});
    EXPECT_EQ(transport.ClosedFor(5), CloseCause::TicketRefused);
}

TEST_F(RoomLimitsTest, APlayerIsPutOutByTheMasterOrByMostOfTheOthersAndKeepsHisSeat) {
    // Entering in this order makes each actor number equal the client number, which the
    // EvictPlayer calls below rely on. Ann comes first and so is the master.
    for (const auto& [client, user] :
         std::vector<std::pair<int, std::string>>{{1, "ann"}, {2, "bob"}, {3, "cat"}, {4, "dan"}, {5, "eve"}})
        Enter(client, user);
    // Eve alone asks to put Dan out, twice, and herself: nothing happens.
    Say(5, EvictPlayer{4});
    // A repeated vote must count once. Counted twice, Eve's two and Bob's one would make three of
    // four and put Dan out too early.
    Say(5, EvictPlayer{4});
    Say(5, EvictPlayer{5});
    Say(5, EvictPlayer{99});
    EXPECT_FALSE(transport.ClosedFor(4));
    EXPECT_FALSE(transport.ClosedFor(5));
    // Bob agrees: two of four is not more than half. Cat makes three.
    Say(2, EvictPlayer{4});
    EXPECT_FALSE(transport.ClosedFor(4));
    Say(3, EvictPlayer{4});
    EXPECT_EQ(transport.ClosedFor(4), CloseCause::Evicted);
    EXPECT_TRUE(transport.closed.contains(4));
    const PlayerLeft left = transport.Of<PlayerLeft>(1).back();
    EXPECT_EQ(left.actor, 4);
    EXPECT_TRUE(left.inactive) << "he may come back";

    // The master needs nobody's agreement; the others' votes went with Dan's visit.
    Say(1, EvictPlayer{2});
    EXPECT_EQ(transport.ClosedFor(2), CloseCause::Evicted);
    Enter(6, "dan");
    EXPECT_EQ(transport.Of<RoomEntered>(6).back().actor, 4);
    // Dan is back under the same actor number. If the votes from his first visit still stood, this
    // one could complete a majority at once.
    Say(5, EvictPlayer{4});
    EXPECT_FALSE(transport.ClosedFor(6));
    EXPECT_FALSE(transport.ClosedFor(1));
}

TEST_F(RoomLimitsTest, NoUserOrAddressFillsTheRoomTableAndADesertedRoomGoesWithItsLastSeat) {
    // One user on one connection after another, each making a room and dropping it.
    RoomTransport::ClientId next = 1;
    int made = 0;
    for (int i = 0; i < 20; ++i, ++next) {
        service->Opened(next, "192.0.2.7");
        Say(next, Hello{Ticket("mallory"), "europe"});
        Say(next, CreateRoom{"R" + std::to_string(i), 0, {}});
        if (!transport.Of<RoomEntered>(next).empty()) ++made;
        // The seat outlives the connection for a while, so the dropped room still counts against
        // its user and address. Without that, dropping each room would get round the limit.
        service->Closed(next);
    }
    EXPECT_EQ(made, int(limits.maxRoomsPerUser));
    EXPECT_EQ(transport.Of<RoomRefused>(next - 1).back().error, RoomError::TooManyOwnRooms);
    // Other users from the same address, up to the address's share.
    for (int i = 0; i < 60; ++i, ++next) {
        service->Opened(next, "192.0.2.7");
        Say(next, Hello{Ticket("sock" + std::to_string(i)), "europe"});
        Say(next, CreateRoom{"S" + std::to_string(i), 0, {}});
        if (!transport.Of<RoomEntered>(next).empty()) ++made;
        service->Closed(next);
    }
    // `made` runs on from the first loop, so Mallory's rooms are part of the address's share. The
    // later users make one room each, which keeps the limit per user out of it.
    EXPECT_EQ(made, int(limits.maxRoomsPerAddress));
    // Someone else still makes a room.
    service->Opened(next, "198.51.100.1");
    Say(next, Hello{Ticket("host"), "europe"});
    Say(next, CreateRoom{"REAL", 0, {}});
    EXPECT_EQ(transport.Of<RoomEntered>(next).size(), 1u);
    // The dropped rooms go once their only seat lapses, and the address may make rooms again.
    Pass(61'000);
    // Only "REAL" is left, because its maker never disconnected.
    EXPECT_EQ(service->RoomCount(), 1u);
    service->Opened(++next, "192.0.2.7");
    Say(next, Hello{Ticket("mallory"), "europe"});
    Say(next, CreateRoom{"AGAIN", 0, {}});
    EXPECT_EQ(transport.Of<RoomEntered>(next).size(), 1u);

    // Connections: a user's, and an address's.
    for (int i = 0; i < 6; ++i) {
        service->Opened(++next, "203.0.113.5");
        Say(next, Hello{Ticket("twin"), "europe"});
    }
    EXPECT_EQ(transport.ClosedFor(next), CloseCause::TooManyConnections);
    // Of six connections the fourth stays and the sixth is closed. The fifth is left unchecked, so
    // the limit may be four or five.
    EXPECT_FALSE(transport.ClosedFor(next - 2));
    std::size_t refused = 0;
    // These clients never say Hello, so the address limit has to act in Opened itself. The address
    // is a new one, so exactly the five beyond the limit are refused.
    for (std::size_t i = 0; i < limits.maxClientsPerAddress + 5; ++i)
        refused += !service->Opened(++next, "203.0.113.9");
    EXPECT_EQ(refused, 5u);
    EXPECT_EQ(transport.ClosedFor(next), CloseCause::TooManyConnections);
}

TEST_F(RoomLimitsTest, GuessingCodesIsSlowedForTheUserAndTheAddressAndClosesTheConnection) {
    Enter(1, "host", "ABCDE");
    const auto guess = [&](RoomTransport::ClientId client, const std::string& name) {
        Say(client, JoinRoom{name});
        const auto refusals = transport.Of<RoomRefused>(client);
        // Gives the last refusal the client ever got. A join that succeeds after a refusal would
        // still return the old error, so None means only that there has been no refusal at all.
        return refusals.empty() ? RoomError::None : refusals.back().error;
    };
    service->Opened(2, "192.0.2.7");
    Say(2, Hello{Ticket("guesser"), "europe"});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(guess(2, "WRONG" + std::to_string(i)), RoomError::NoSuchRoom);
    EXPECT_EQ(guess(2, "WRONG9"), RoomError::TooManyAttempts);
    EXPECT_EQ(guess(2, "ABCDE"), RoomError::TooManyAttempts) << "the right code is refused alike";
    // A new connection of the same user is no fresh start.
    service->Opened(3, "192.0.2.7");
    Say(3, Hello{Ticket("guesser"), "europe"});
    EXPECT_EQ(guess(3, "WRONG"), RoomError::TooManyAttempts);
    // A minute brings a few more.
    now += std::chrono::seconds(12);
    // Twelve seconds give back a single attempt, which is five a minute. The next guess in the
    // same instant is refused again.
    EXPECT_EQ(guess(3, "WRONG"), RoomError::NoSuchRoom);
    EXPECT_EQ(guess(3, "WRONG"), RoomError::TooManyAttempts);

    // Many users behind one address share its allowance.
    RoomTransport::ClientId next = 10;
    int misses = 0;
    for (int user = 0; user < 10; ++user, ++next) {
        service->Opened(next, "198.51.100.3");
        Say(next, Hello{Ticket("sock" + std::to_string(user)), "europe"});
        // Three guesses each stay below the five a user may miss, so only the address's allowance
        // can stop them. The thirty tries must be more than that allowance for the count to prove
        // anything.
        for (int i = 0; i < 3; ++i) misses += guess(next, "NOPE") == RoomError::NoSuchRoom;
    }
    EXPECT_EQ(misses, int(limits.failedJoinBurstPerAddress));

    // A connection that keeps failing is closed.
    service->Opened(next, "203.0.113.1");
    Say(next, Hello{Ticket("stubborn"), "europe"});
    for (int i = 0; i < limits.maxFailedJoinsPerConnection; ++i) guess(next, "NOPE");
    // The loop makes exactly the permitted number of misses, so the closing must come with the
    // last of them and not with one more.
    EXPECT_EQ(transport.ClosedFor(next), CloseCause::TooManyFailedJoins);
    // And a player with the code gets in.
    Enter(99, "friend", "ABCDE");
    EXPECT_EQ(transport.Of<RoomEntered>(99).size(), 1u);
}

TEST_F(RoomLimitsTest, FramesWithoutRecordsCountAgainstTheRate) {
    Enter(1, "pinger");
    for (int i = 0; i < 300 && !transport.ClosedFor(1); ++i) service->Charge(1, 1);
    EXPECT_EQ(transport.ClosedFor(1), CloseCause::TooManyMessages);
    Enter(2, "mixed");
    // 150 charges and 150 records make 300 together, as many as the loops that break the rate with
    // one kind alone. Counted apart, each kind would reach only half of that.
    for (int i = 0; i < 150; ++i) {
        service->Charge(2, 1);
        Say(2, SetMaster{2});
    }
    EXPECT_EQ(transport.ClosedFor(2), CloseCause::TooManyMessages) << "pieces and records share one allowance";
}

TEST_F(RoomLimitsTest, ATicketOpensOneConnection) {
    const std::string ticket = Ticket("ann");
    service->Opened(1);
    Say(1, Hello{ticket, "europe"});
    EXPECT_EQ(transport.Of<Welcome>(1).size(), 1u);
    service->Opened(2);
    Say(2, Hello{ticket, "europe"});
    EXPECT_EQ(transport.ClosedFor(2), CloseCause::TicketRefused);
    service->Closed(1);
    // The ticket must be remembered after its connection has gone, or it could be used again as
    // soon as the first client left.
    Pass(60'000);
    service->Opened(3);
    Say(3, Hello{ticket, "europe"});
    EXPECT_EQ(transport.ClosedFor(3), CloseCause::TicketRefused) << "also once the first has gone";
}

TEST_F(RoomLimitsTest, TheProcessHoldsNoMoreThanItsBudget) {
    limits.maxHeldBytes = 64 * 1024;
    // The ten clients give no address of their own, so this is raised to keep the limit per
    // address from closing them before the budget is reached.
    limits.maxClientsPerAddress = 100;
    Restart();
    // Rooms that each cache what they may, until the process has all it may hold.
    int cacheFull = 0;
    for (RoomTransport::ClientId client = 1; client <= 10; ++client) {
        service->Opened(client);
        Say(client, Hello{Ticket("user" + std::to_string(client)), "europe"});
        Say(client, CreateRoom{"ROOM" + std::to_string(client), 0, {}});
        // Ten clients would cache 300,000 bytes of payload against a budget of 65,536, so some
        // must be stopped. The loop ends at the closing, so a closed client says nothing more.
        for (int i = 0; i < 3 && !transport.ClosedFor(client); ++i)
            Say(client, RaiseEvent{1, CacheOption::Add, {}, std::string(10'000, 'c')});
        cacheFull += transport.ClosedFor(client) == CloseCause::CacheFull;
    }
    EXPECT_GT(cacheFull, 0);
    EXPECT_LE(service->HeldBytes(), limits.maxHeldBytes);
    // Waiting output counts too: at the budget, no one new is taken.
    transport.pending[1] = 64 * 1024;
    EXPECT_FALSE(service->Opened(50));
    EXPECT_EQ(transport.ClosedFor(50), CloseCause::ServerFull);
    transport.pending.clear();
    EXPECT_TRUE(service->Opened(51));
}

TEST(RoomBatchTest, RecordsComeBackWholeAndInOrderAndABrokenBatchIsRefused) {
    std::string relayed;
    // Relayed events have an encoder of their own that writes into a given string. It must match
    // Encode byte for byte, since receivers decode both alike. The payload of 300 has a length
    // that does not fit in one byte.
    EncodeRelayed(relayed, 3, "carol", true, 1, std::string(300, 'p'));
    EXPECT_EQ(relayed, Encode(EventRelayed{3, "carol", true, 1, std::string(300, 'p')}));

    const std::vector<std::string> records{Encode(MasterSwitched{2}), relayed, Encode(PlayerLeft{4, true})};
    std::string batch;
    for (const std::string& record : records) AppendToBatch(batch, record);
    // The views own no bytes, so `batch` must stay alive and unchanged while they are compared.
    const std::vector<std::string_view> split = SplitBatch(batch);
    ASSERT_EQ(split.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(split[i], records[i]);

    // The cases include an empty batch, one cut short by its last byte and a single zero byte. The
    // sizes are given outright because a string made from a plain literal would end at the zero.
    for (const std::string& broken : {std::string(), batch.substr(0, batch.size() - 1), std::string(1, '\0'),
                                      std::string("\xff\xff\xff\xff\xff\x01", 6)}) {
        EXPECT_THROW(SplitBatch(broken), ProtocolError) << testing::PrintToString(broken);
    }
}

}
}
