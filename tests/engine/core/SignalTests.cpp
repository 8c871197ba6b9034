/*
 * Checks how long a callback stays connected to a signal. Adding one returns a Subscription, and
 * the callback stays until that handle is reset, destroyed or assigned over. Every test gathers
 * letters in a string, so one comparison shows both which callbacks ran and in what order.
 */
#include "engine/core/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Corvane::Engine {
namespace {

TEST(Signals, AHandleRemovesItsOwnCallbackWhenItGoes) {
    Signal<char> signal;
    std::string calls;
    const Action<char> write{Unowned, [&calls](char value) { calls += value; }};
    Subscription first = signal += write;
    // The same action is added twice, so the handle must remove its own entry and not whichever
    // equals it.
    std::optional<Subscription> second = signal += write;
    signal('a');
    second.reset();
    signal('b');
    Subscription moved = std::move(first);
    EXPECT_FALSE(first);
    signal('c');
    // Assigning over a live handle ends its old callback, so d yields only the exclamation mark.
    moved = signal += {Unowned, [&calls](char) { calls += '!'; }};
    signal('d');
    moved.Reset();
    signal('e');
    EXPECT_EQ(calls, "aabc!");
    EXPECT_TRUE(signal.Empty());
}

TEST(Signals, ACallEndsWithTheCallbacksItBeganWith) {
    // Ended while the signal is called, the later callbacks are still reached by that call, and only by it.
    Signal<> signal;
    std::string calls;
    Subscription a, b;
    // The callback refers to both handles before they are filled, which works because it first
    // runs after both assignments.
    a = signal += {Unowned, [&] {
                       calls += 'a';
                       a.Reset();
                       b.Reset();
                   }};
    b = signal += {Unowned, [&] { calls += 'b'; }};
    signal();
    signal();
    EXPECT_EQ(calls, "ab");
}

TEST(Signals, AHandleOutlivesItsSignalAndFollowsItWhenItMoves) {
    std::string calls;
    auto signal = std::make_unique<Signal<>>();
    // Here the signal is destroyed during its own call. The second callback must still run, and
    // the handles must be able to let go afterwards.
    Subscription killer = *signal += {Unowned, [&] { calls += 'a', signal.reset(); }};
    Subscription after = *signal += {Unowned, [&] { calls += 'b'; }};
    (*signal)();
    killer.Reset();
    after.Reset();
    EXPECT_EQ(calls, "ab");

    Signal<> from;
    Subscription moving = from += {Unowned, [&] { calls += 'm'; }};
    Signal<> copy = from;
    Signal<> to = std::move(from);
    // The handle followed the signal into to, so the reset empties to and leaves copy alone.
    moving.Reset();
    to();
    copy();
    EXPECT_EQ(calls, "abm") << "the copy keeps its callback, the moved signal loses it";
}

}
}
