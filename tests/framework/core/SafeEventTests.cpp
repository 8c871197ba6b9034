/*
 * Pins down the order and lifetime rules of SafeEvent: who still runs when a listener subscribes,
 * unsubscribes, clears or destroys the event in mid-dispatch, and what a Subscription handle ends.
 * Many listeners append a letter to the fixture's calls string, so one string comparison checks
 * both who ran and in what order. Tests that dispatch twice put a space between the rounds,
 * because a change made in the first may show only in the second.
 */
#include "framework/core/events/SafeEvent.h"
#include "tests/framework/core/AllocationCounter.h"
#include "tests/support/EngineTest.h"

#include <map>
#include <optional>

namespace Corvane::Framework {
namespace {

using testing::ElementsAre;

class SafeEvents : public EngineTest, public Object {
public:
    /// A listener that writes its name and then does `also`.
    Action<> Named(char name, std::function<void()> also = [] {}) {
        // Both captures are copies because the action outlives this call. The letter is written
        // before also runs, so a listener that throws or destroys the event has already left its
        // mark.
        return {this, [this, name, also] { calls += name, also(); }};
    }
    void Count() { ++count; }

    std::string calls;
    int count = 0;
};

TEST_F(SafeEvents, ListenersMayChangeTheEventWhileItIsDispatched) {
    using Listeners = std::map<char, Action<>>;
    using Handles = std::map<char, Subscription>;
    struct Case {
        char actor;
        std::function<void(SafeEvent<>&, Listeners&, Handles&)> act;
        const char* twoDispatches;
    };
    // The next listener is chosen before the current one runs. So when a ends b, the first round
    // is still abcd, while ending c, two places on, gives abd. Likewise x added by c is reached at
    // once, but x added by the last listener, d, waits for the next round. Subscribe adds an x in
    // each round, hence xx in the second; SubscribeOnce leaves none behind.
    const Case table[] = {
        {'a', [](auto&, auto&, auto& handles) { handles['a'].Reset(); }, "abcd bcd"},
        {'a', [](auto&, auto&, auto& handles) { handles['b'].Reset(); }, "abcd acd"},
        {'a', [](auto&, auto&, auto& handles) { handles.erase('c'); }, "abd abd"},
        {'a', [](auto& event, auto&, auto&) { event.Clear(); }, "ab "},
        {'c', [](auto& event, auto& all, auto&) { event.Subscribe(all['x']); }, "abcdx abcdxx"},
        {'d', [](auto& event, auto& all, auto&) { event.Subscribe(all['x']); }, "abcd abcdxx"},
        {'a', [](auto& event, auto& all, auto&) { event.SubscribeOnce(all['x']); }, "abcdx abcdx"},
    };
    for (const Case& row : table) {
        SafeEvent<> event;
        Listeners all{{'x', Named('x')}};
        Handles handles;
        for (const char name : {'a', 'b', 'c', 'd'}) {
            // The assignments group from the right: the action is stored in all, then subscribed,
            // and its handle is kept in handles. Dropping the handle would end the subscription at
            // once.
            handles[name] = event += all[name] =
                Named(name, [&, name] { name == row.actor ? row.act(event, all, handles) : void(); });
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
    // The event is destroyed from inside its own dispatch, yet b still runs after it. The listener
    // between them is skipped because its target is gone.
    event->Subscribe(Named('a', [&] { event.reset(); }));
    event->Subscribe({gone, [&] { calls += 'x'; }});
    event->Subscribe(Named('b'));
    gone.reset();
    EXPECT_TRUE(event->HasDestroyedOrDespawnedListeners());
    event->Dispatch();
    EXPECT_EQ(calls, "ab");
}

TEST_F(SafeEvents, OnlyTheGuardedDispatchGoesOnAfterAnError) {
    SafeEvent<> event;
    event.Subscribe(Named('a', [] { throw Error("burnt"); }));
    event.Subscribe(Named('b'));
    EXPECT_THROW(event.Dispatch(), Error);
    // Dispatch stops at a and writes a; DispatchSafe logs the error and goes on to b, writing ab.
    // Together the two calls count as one dispatch.
    event.DispatchSafe();
    EXPECT_EQ(calls, "aab");
    EXPECT_EQ(event.DispatchCount(), 1);
    EXPECT_THAT(TakeErrors(), ElementsAre("Exception while dispatching event:", testing::HasSubstr("burnt")));
}

TEST_F(SafeEvents, DerivedEventsFollowInTheirFixedOrder) {
    SafeEvent<char, char, char> event;
    const Action<char, char> write{this, [this](char a, char b) { calls += {' ', a, b}; }};
    event.SimplifiedRemoveParam1().Subscribe(write);
    event.SimplifiedRemoveParam2().Subscribe(write);
    event.SimplifiedRemoveParam3().Subscribe(write);
    event.Filtered('x').Subscribe(write);
    event.Filtered('a').Filtered('b').WithConstant('!').Subscribe(write);
    // Filtered('x') stays silent, as the first argument is a. The chained filters use up a and b,
    // which leaves c and the constant. Then come ab, ac and bc, although they were subscribed in
    // the opposite order.
    event.Dispatch('a', 'b', 'c');
    EXPECT_EQ(calls, " c! ab ac bc");
    // Asking for Filtered('x') again has to reach the same derived event, or write would not be
    // found in it.
    EXPECT_TRUE(event.Filtered('x').ContainsCallback(write));
    event.Clear();
    EXPECT_FALSE(event.HasListeners());
}

TEST_F(SafeEvents, ListenersAreListedInTheirFixedOrder) {
    SafeEvent<char, char, char> event;
    const Object first, second, third, filtered, direct;
    event.SimplifiedRemoveParam1().Subscribe({&first, [](char, char) {}});
    event.SimplifiedRemoveParam2().Subscribe({&second, [](char, char) {}});
    event.SimplifiedRemoveParam3().Subscribe({&third, [](char, char) {}});
    event.Filtered('x').Subscribe({&filtered, [](char, char) {}});
    event.Subscribe({&direct, [](char, char, char) {}});
    std::vector<const Object*> listed;
    for (const auto& listener : event.Listeners()) listed.push_back(listener.target.Get());
    // The listing puts first ahead of second, whereas a dispatch calls the event without parameter
    // 2 before the one without parameter 1.
    EXPECT_THAT(listed, ElementsAre(&direct, &filtered, &third, &first, &second));
}

TEST_F(SafeEvents, AOneShotEventReplaysItsValue) {
    SingleDispatchSafeEvent<int> event;
    event.Dispatch(7);
    event.Subscribe({this, [this](int value) { count = value; }});
    EXPECT_EQ(count, 7);
    EXPECT_FALSE(event.HasListeners());
    EXPECT_THAT([&] { event.Dispatch(8); },
                testing::ThrowsMessage<InvalidOperationError>("Dispatch has already been called"));
}

TEST_F(SafeEvents, AHandleUnsubscribesItsOwnListenerWhenItGoes) {
    SafeEvent<> event;
    const Action<> a = Named('a');
    Subscription first = event += a;
    std::optional<Subscription> second = event += a;
    {
        const Subscription scoped = event += Named('s');
        event.Dispatch();
    }
    second.reset();
    event.Dispatch();
    Subscription moved = std::move(first);
    EXPECT_FALSE(first);
    event.Dispatch();
    // Assigning over a live handle ends the subscription it held, so a goes and only b is left.
    // The rounds give aas, a, a, b and nothing.
    moved = event += Named('b');
    event.Dispatch();
    moved.Reset();
    moved.Reset();
    event.Dispatch();
    EXPECT_EQ(calls, "aasaab");
    EXPECT_FALSE(event.HasListeners());
}

TEST_F(SafeEvents, AHandleMayEndWhileItsEventIsDispatched) {
    struct Case {
        char actor;
        char ended;
        const char* twoDispatches;
    };
    // As with `-=`, the listener right after the one that acts was chosen before it ran.
    const Case table[] = {
        {'a', 'a', "abcd bcd"}, {'a', 'b', "abcd acd"}, {'a', 'c', "abd abd"}, {'d', 'a', "abcd bcd"}};
    for (const Case& row : table) {
        SafeEvent<> event;
        std::map<char, Subscription> handles;
        for (const char name : {'a', 'b', 'c', 'd'}) {
            handles[name] = event +=
                Named(name, [&, name] { name == row.actor ? handles[row.ended].Reset() : void(); });
        }
        calls.clear();
        event.Dispatch();
        calls += ' ';
        event.Dispatch();
        EXPECT_EQ(calls, row.twoDispatches) << row.actor << " ends " << row.ended;
    }
}

TEST_F(SafeEvents, AHandleOutlivesItsEventAndFollowsItWhenItMoves) {
    auto event = std::make_unique<SafeEvent<>>();
    Subscription kept = *event += Named('k');
    Subscription killer = *event += Named('a', [&] { event.reset(); });
    // Held to the end of the test, so its destructor runs after the event has gone.
    Subscription after = *event += Named('b');
    event->Dispatch();
    kept.Reset();
    killer.Reset();
    EXPECT_EQ(calls, "kab");

    SafeEvent<> from;
    Subscription moving = from += Named('m');
    SafeEvent<> to = std::move(from);
    to.Dispatch();
    moving.Reset();
    to.Dispatch();
    EXPECT_EQ(calls, "kabm");
    EXPECT_FALSE(to.HasListeners());
}

TEST_F(SafeEvents, AHandleForADerivedOrOneShotEventEndsOnlyItsOwn) {
    SafeEvent<char, char> event;
    const Action<char> write{this, [this](char value) { calls += value; }};
    // The same action is subscribed twice, but only this one through a handle: the first dispatch
    // writes 11, the second just 2.
    Subscription filtered = event.Filtered('x') += write;
    event.Filtered('x').Subscribe(write);
    event.Dispatch('x', '1');
    filtered.Reset();
    event.Dispatch('x', '2');
    EXPECT_EQ(calls, "112");

    SingleDispatchSafeEvent<int> once;
    once.Dispatch(3);
    const Subscription late = once += {this, [this](int value) { count = value; }};
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(late);
}

TEST_F(SafeEvents, DispatchingAllocatesNothing) {
    SafeEvent<int> event;
    // Subscribing has to allocate, which shows that the counter works before the zero below is
    // relied on.
    EXPECT_GT(Fixtures::CountAllocations([&] { event.Subscribe({this, &SafeEvents::Count}); }), 0);
    event.Subscribe({this, [this](int amount) { count += amount; }});
    event.Filtered(10).Subscribe({this, &SafeEvents::Count});
    EXPECT_EQ(Fixtures::CountAllocations([&] { event.Dispatch(10); }), 0);
    // One from Count, ten from the amount and one from Count behind the filter on 10.
    EXPECT_EQ(count, 12);
}

}
}
