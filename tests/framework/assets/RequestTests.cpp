/*
 * Drives requests and the groups built on them by hand, from waiting to resolved or failed. The
 * counters and the vector are captured by reference, so their final contents show which callbacks
 * ran.
 */
#include "framework/assets/RequestGroup.h"

#include <gtest/gtest.h>

namespace Corvane::Framework {
namespace {

TEST(Requests, EachFormOfWaitForTreatsAFailureItsOwnWay) {
    const auto source = Request<int>::Waiting();
    int plainCalls = 0, valueCalls = 0;
    // The cast picks the form whose action takes no value. That action runs on a failure too, and
    // the returned request resolves.
    const Request<> afterAction = source.RequestBase::WaitFor({Unowned, [&] { ++plainCalls; }});
    source.WaitFor({Unowned, [&](int) { ++valueCalls; }});
    const Request<int> doubled = source.WaitFor<int>([](int value) { return value * 2; });
    source.Fail();

    EXPECT_TRUE(afterAction.IsResolved());
    EXPECT_TRUE(doubled.IsFailed());
    // The source has already failed, so the action runs at once, but this time the returned
    // request is failed.
    EXPECT_TRUE(source.RequestBase::WaitFor({Unowned, [&] { ++plainCalls; }}).IsFailed());
    EXPECT_EQ(plainCalls, 2);
    EXPECT_EQ(valueCalls, 0);
    EXPECT_EQ(Request<int>::Resolved(4).WaitFor<int>([](int value) { return value * 2; }).Value(), 8);
}

TEST(Requests, ADependenciesGroupAveragesProgressAndCarriesTheMainValue) {
    const auto main = Request<int>::Waiting(), dependency = Request<int>::Waiting();
    const RequestDependenciesGroup group(main, {dependency}, -1);
    std::vector<float> reported;
    group.MonitorProgress({Unowned, [&](float progress) { reported.push_back(progress); }});

    main.SetProgress(1.5f);
    main.SetProgress(1);
    main.Resolve(7);
    EXPECT_TRUE(group.IsWaiting());
    dependency.Resolve(9);
    EXPECT_EQ(group.Value(), 7);
    // The group averages (1 + 0) / 2 = 0.5, so 1.5 counted as 1; repeating 1 and resolving main
    // reported nothing new.
    EXPECT_EQ(reported, (std::vector{0.5f, 1.0f}));
}

TEST(Requests, AGroupEndsAtItsFirstFailureAndNeverHangsWhenEmpty) {
    const auto first = Request<int>::Waiting(), second = Request<int>::Waiting();
    const RequestGroup<int> group({first, second}, -1);
    int completions = 0;
    group.OnComplete().Subscribe({Unowned, [&] { ++completions; }});
    first.Fail();
    second.Resolve(1);
    EXPECT_TRUE(group.IsFailed());
    // The later success of the second request does not complete the group again.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(RequestGroup<int>({}, -1).IsResolved());
}

}
}
