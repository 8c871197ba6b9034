#include "framework/core/events/SafeEvent.h"
#include "tests/framework/core/AllocationCounter.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Framework {
namespace {

using testing::ElementsAre;

class SafeEvents : public EngineTest, public Object {
public:
    /// A listener that writes its name and then does `also`.
    Action<> Named(char name, std::function<void()> also = [] {}) {
        return {this, [this, name, also] { calls += name, also(); }};
    }
    void Count() { ++count; }

    std::string calls;
    int count = 0;
};

TEST_F(SafeEvents, ListenersMayChangeTheEventWhileItIsDispatched) {
    using Listeners = std::map<char, Action<>>;
    struct Case {
        char actor;
        std::function<void(SafeEvent<>&, Listeners&)> act;
        const char* twoDispatches;
    };
    const Case table[] = {
        {'a', [](auto& event, auto& all) { event -= all['a']; }, "abcd bcd"},
        {'a', [](auto& event, auto& all) { event -= all['b']; }, "abcd acd"},
        {'a', [](auto& event, auto& all) { event -= all['c']; }, "abd abd"},
        {'a', [](auto& event, auto&) { event.Clear(); }, "ab "},
        {'c', [](auto& event, auto& all) { event += all['x']; }, "abcdx abcdxx"},
        {'d', [](auto& event, auto& all) { event += all['x']; }, "abcd abcdxx"},
        {'a', [](auto& event, auto& all) { event.SubscribeOnce(all['x']); }, "abcdx abcdx"},
    };
    for (const Case& row : table) {
        SafeEvent<> event;
        Listeners all{{'x', Named('x')}};
        for (const char name : {'a', 'b', 'c', 'd'}) {
            event += all[name] = Named(name, [&, name] { name == row.actor ? row.act(event, all) : void(); });
        }
        calls.clear();
        event.Dispatch();
        calls += ' ';
        event.Dispatch();
        EXPECT_EQ(calls, row.twoDispatches);
    }
}

TEST_F(SafeEvents, SurvivesTheLossOfItselfAndOfItsListeners) {
    auto event = std::make_unique<SafeEvent<>>();
    auto gone = std::make_shared<Object>();
    *event += Named('a', [&] { event.reset(); });
    *event += {gone, [&] { calls += 'x'; }};
    *event += Named('b');
    gone.reset();
    EXPECT_TRUE(event->HasDestroyedOrDespawnedListeners());
    event->Dispatch();
    EXPECT_EQ(calls, "ab");
}

TEST_F(SafeEvents, OnlyTheGuardedDispatchGoesOnAfterAnError) {
    SafeEvent<> event;
    event += Named('a', [] { throw Error("burnt"); });
    event += Named('b');
    EXPECT_THROW(event.Dispatch(), Error);
    event.DispatchSafe();
    EXPECT_EQ(calls, "aab");
    EXPECT_EQ(event.DispatchCount(), 1);
    EXPECT_THAT(TakeErrors(), ElementsAre("Exception while dispatching event:", testing::HasSubstr("burnt")));
}

TEST_F(SafeEvents, DerivedEventsFollowInTheirFixedOrder) {
    SafeEvent<char, char, char> event;
    const Action<char, char> write{this, [this](char a, char b) { calls += {' ', a, b}; }};
    event.SimplifiedRemoveParam1() += write;
    event.SimplifiedRemoveParam2() += write;
    event.SimplifiedRemoveParam3() += write;
    event.Filtered('x') += write;
    event.Filtered('a').Filtered('b').WithConstant('!') += write;
    event.Dispatch('a', 'b', 'c');
    EXPECT_EQ(calls, " c! ab ac bc");
    EXPECT_TRUE(event.Filtered('x').ContainsCallback(write));
    event.Clear();
    EXPECT_FALSE(event.HasListeners());
}

TEST_F(SafeEvents, ListenersAreListedInTheirFixedOrder) {
    SafeEvent<char, char, char> event;
    const Object first, second, third, filtered, direct;
    event.SimplifiedRemoveParam1() += {&first, [](char, char) {}};
    event.SimplifiedRemoveParam2() += {&second, [](char, char) {}};
    event.SimplifiedRemoveParam3() += {&third, [](char, char) {}};
    event.Filtered('x') += {&filtered, [](char, char) {}};
    event += {&direct, [](char, char, char) {}};
    std::vector<const Object*> listed;
    for (const auto& listener : event.Listeners()) listed.push_back(listener.target.Get());
    EXPECT_THAT(listed, ElementsAre(&direct, &filtered, &third, &first, &second));
}

TEST_F(SafeEvents, AOneShotEventReplaysItsValue) {
    SingleDispatchSafeEvent<int> event;
    event.Dispatch(7);
    event += {this, [this](int value) { count = value; }};
    EXPECT_EQ(count, 7);
    EXPECT_FALSE(event.HasListeners());
    EXPECT_THAT([&] { event.Dispatch(8); },
                testing::ThrowsMessage<InvalidOperationError>("Dispatch has already been called"));
}

TEST_F(SafeEvents, DispatchingAllocatesNothing) {
    SafeEvent<int> event;
    EXPECT_GT(Fixtures::CountAllocations([&] { event += {this, &SafeEvents::Count}; }), 0);
    event += {this, [this](int amount) { count += amount; }};
    event.Filtered(10) += {this, &SafeEvents::Count};
    EXPECT_EQ(Fixtures::CountAllocations([&] { event.Dispatch(10); }), 0);
    EXPECT_EQ(count, 12);
}

}
}
