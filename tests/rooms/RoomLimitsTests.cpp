// The room service's rules with no sockets: a fake transport and a clock that moves only when told.

#include "rooms/RoomService.h"

#include <gtest/gtest.h>

namespace Corvane::Rooms {
namespace {

struct FakeTransport final : RoomTransport {
    std::map<ClientId, std::vector<Message>> sent;
    std::set<ClientId> closed;
    std::map<ClientId, std::size_t> pending;

    void Send(ClientId client, std::string_view record) override { sent[client].push_back(Decode(record)); }
    void Close(ClientId client) override { closed.insert(client); }
    std::size_t PendingBytes(ClientId client) const override {
        return pending.contains(client) ? pending.at(client) : 0;
    }

    template <class T> std::vector<T> Of(ClientId client) const {
        std::vector<T> found;
        if (!sent.contains(client)) return found;
        for (const Message& m : sent.at(client)) {
            if (const T* t = std::get_if<T>(&m)) found.push_back(*t);
        }
        return found;
    }
    std::optional<CloseCause> ClosedFor(ClientId client) const {
        const auto closing = Of<Closing>(client);
        return closing.empty() ? std::nullopt : std::optional(closing.back().cause);
    }
};

struct RoomLimitsTest : testing::Test {
    FakeTransport transport;
    RoomService::Clock::time_point now{};
    RoomLimits limits;
    std::unique_ptr<RoomService> service;

    RoomLimitsTest() { Restart(); }
    void Restart() {
        service = std::make_unique<RoomService>(
            limits,
            [](std::string_view ticket) -> std::optional<std::string> {
                return ticket.starts_with("ok:") ? std::optional(std::string(ticket.substr(3))) : std::nullopt;
            },
            transport, [this] { return now; });
    }
    void Pass(int milliseconds) {
        now += std::chrono::milliseconds(milliseconds);
        service->Tick();
    }
    void Say(RoomTransport::ClientId client, const Message& message) { service->Received(client, Encode(message)); }
    /// A signed-in client in the room, made if missing.
    void Enter(RoomTransport::ClientId client, const std::string& user, const std::string& room = "ROOM") {
        service->Opened(client);
        Say(client, Hello{"ok:" + user, "europe"});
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
    Pass(1'500);
    EXPECT_EQ(transport.ClosedFor(1), CloseCause::TimedOut);

    Enter(2, "ann");
    Enter(3, "bob");
    service->Closed(3);
    EXPECT_EQ(transport.Of<PlayerLeft>(2).back().inactive, true) << "the seat is kept for a while";
    Pass(61'000);
    EXPECT_EQ(transport.Of<PlayerLeft>(2).back().inactive, false) << "then given up";
    service->Closed(2);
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
    Say(1, RaiseEvent{1, CacheOption::None, {3}, "to the slow one"});
    EXPECT_EQ(transport.ClosedFor(3), CloseCause::TooManyPending);

    Enter(4, "chatty");
    for (int i = 0; i < 300; ++i) Say(4, SetMaster{1});
    EXPECT_EQ(transport.ClosedFor(4), CloseCause::TooManyMessages);
    Pass(10'000);
    Enter(5, "patient");
    for (int i = 0; i < 600; ++i) {
        now += std::chrono::milliseconds(20);
        Say(5, SetMaster{1});
    }
    EXPECT_FALSE(transport.ClosedFor(5)) << "fifty records a second is within the rate";

    EXPECT_FALSE(transport.ClosedFor(1));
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
    EXPECT_EQ(entered.master, 2);
    const EventRelayed replayed = transport.Of<EventRelayed>(3).back();
    EXPECT_EQ(replayed.sender, 2);
    EXPECT_EQ(replayed.senderUserId, "bob");
    EXPECT_TRUE(replayed.senderWasMaster == false);

    // A second connection of ann's is refused the seat.
    service->Opened(4);
    Say(4, Hello{"ok:ann", "europe"});
    Say(4, JoinRoom{"room"});
    EXPECT_EQ(transport.Of<RoomRefused>(4).back().error, RoomError::IdAlreadyPresent);
    service->Opened(5);
    Say(5, Hello{"forged", "europe"});
    EXPECT_EQ(transport.ClosedFor(5), CloseCause::TicketRefused);
}

TEST_F(RoomLimitsTest, APlayerIsPutOutByTheMasterOrByMostOfTheOthersAndKeepsHisSeat) {
    for (const auto& [client, user] :
         std::vector<std::pair<int, std::string>>{{1, "ann"}, {2, "bob"}, {3, "cat"}, {4, "dan"}, {5, "eve"}})
        Enter(client, user);
    // Eve alone asks to put Dan out, twice, and herself: nothing happens.
    Say(5, EvictPlayer{4});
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
    Say(5, EvictPlayer{4});
    EXPECT_FALSE(transport.ClosedFor(6));
    EXPECT_FALSE(transport.ClosedFor(1));
}

TEST(RoomBatchTest, RecordsComeBackWholeAndInOrderAndABrokenBatchIsRefused) {
    std::string relayed;
    EncodeRelayed(relayed, 3, "carol", true, 1, std::string(300, 'p'));
    EXPECT_EQ(relayed, Encode(EventRelayed{3, "carol", true, 1, std::string(300, 'p')}));

    const std::vector<std::string> records{Encode(MasterSwitched{2}), relayed, Encode(PlayerLeft{4, true})};
    std::string batch;
    for (const std::string& record : records) AppendToBatch(batch, record);
    const std::vector<std::string_view> split = SplitBatch(batch);
    ASSERT_EQ(split.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(split[i], records[i]);

    for (const std::string& broken : {std::string(), batch.substr(0, batch.size() - 1), std::string(1, '\0'),
                                      std::string("\xff\xff\xff\xff\xff\x01", 6)}) {
        EXPECT_THROW(SplitBatch(broken), ProtocolError) << testing::PrintToString(broken);
    }
}

}
}
