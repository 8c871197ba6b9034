// The schedules of the chaos parties: one seed always draws the same party, and the thirty that the bench plays strike
// with every kind of fault in every state from the lobby to the post-session.

#include "engine/core/reflection/EnumInfo.h"
#include "engine/platform/TemporaryFolder.h"
#include "framework/core/json/JsonText.h"
#include "tests/playtest/Chaos.h"
#include "tests/playtest/ErrorJournal.h"

#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace Corvane::Project {
namespace {

TEST(ChaosPlan, ASeedDrawsOnePartyWithinBounds) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        const ChaosPlan plan = PlanChaos(seed);
        EXPECT_EQ(PrintJson(DescribePlan(plan)), PrintJson(DescribePlan(PlanChaos(seed)))) << seed;
        EXPECT_GE(plan.players, 3);
        EXPECT_LE(plan.players, 6);
        ASSERT_EQ(int(plan.links.size()), plan.players);
        for (const LinkShape& link : plan.links) {
            EXPECT_GE(link.delayMilliseconds, 5);
            EXPECT_LE(link.jitterMilliseconds, link.delayMilliseconds);
            EXPECT_LT(link.lossPercent, 4);
        }
        EXPECT_GE(plan.faults.size(), 2u);
        EXPECT_LE(plan.faults.size(), 4u);
        for (const Fault& fault : plan.faults) {
            EXPECT_GE(fault.victim, 0);
            EXPECT_LT(fault.victim, plan.players);
            if (fault.kind == FaultKind::Background) {
                EXPECT_GE(fault.seconds, 5);
                EXPECT_LE(fault.seconds, 40);
            }
        }
    }
    EXPECT_NE(PrintJson(DescribePlan(PlanChaos(1))), PrintJson(DescribePlan(PlanChaos(2))));
}

TEST(ChaosPlan, ThirtySeedsStrikeEverywhere) {
    std::set<std::pair<FaultKind, GameStates>> struck;
    std::set<int> sizes;
    bool hostStruck = false;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        const ChaosPlan plan = PlanChaos(seed);
        sizes.insert(plan.players);
        for (const Fault& fault : plan.faults) {
            struck.insert({fault.kind, fault.after});
            hostStruck = hostStruck || fault.victim == 0;
        }
    }
    EXPECT_EQ(sizes, (std::set<int>{3, 4, 5, 6}));
    EXPECT_TRUE(hostStruck);
    for (const FaultKind kind : {FaultKind::Kill, FaultKind::Background, FaultKind::Freeze}) {
        int moments = 0;
        for (const GameStates state : FaultMoments()) moments += struck.contains({kind, state}) ? 1 : 0;
        EXPECT_GE(moments, 5) << "kind " << int(kind);
    }
    for (const GameStates state : FaultMoments()) {
        EXPECT_TRUE(std::ranges::any_of(struck, [&](const auto& each) { return each.second == state; }))
            << EnumName(state);
    }
}

/// A player's first game logs its errors and is killed before it can report; the game started after it logs another.
/// Every error counts, named by the player and the game that logged it.
TEST(ChaosErrors, AGameThatIsKilledKeepsTheErrorsItLogged) {
    const TemporaryFolder exchange;
    EXPECT_TRUE(LoggedErrors(exchange.Path(), 1, 0).empty());
    EXPECT_TRUE(LoggedErrors(exchange.Path(), 1, 2).empty()) << "games that logged nothing";

    int told[2];
    ASSERT_EQ(pipe(told), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ErrorJournal journal(ErrorJournalPath(exchange.Path(), 1, 1));
        journal.Add("The cake was lost");
        journal.Add("Two\nlines");
        const char done = 1;
        if (write(told[1], &done, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(told[1]);
    char done = 0;
    ASSERT_EQ(read(told[0], &done, 1), 1);
    close(told[0]);
    ::kill(first, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFSIGNALED(status));

    ErrorJournal second(ErrorJournalPath(exchange.Path(), 1, 2));
    second.Add("The oven is cold");
    EXPECT_EQ(LoggedErrors(exchange.Path(), 1, 2),
              (std::vector<std::string>{"Player 2's game 1 of 2 logged an error: The cake was lost",
                                        "Player 2's game 1 of 2 logged an error: Two\\nlines",
                                        "Player 2's game 2 of 2 logged an error: The oven is cold"}));
    EXPECT_TRUE(LoggedErrors(exchange.Path(), 0, 2).empty()) << "another player's";
}

/// What counts against a party from one player: his journals, what his last report gives beyond them, and of all that,
/// only the errors that the party causes on purpose left out, for him alone.
TEST(ChaosErrors, APartyCountsEveryErrorButThoseItExpectsOfThatPlayer) {
    const TemporaryFolder exchange;
    ErrorJournal(ErrorJournalPath(exchange.Path(), 1, 1)).Add("The avatar could not be photographed");
    ErrorJournal last(ErrorJournalPath(exchange.Path(), 1, 2));
    last.Add("The oven is cold");
    const JsonValue silent = ParseJson(R"({"ok": false, "errors": ["It ended without a word", "The oven is cold"]})");
    const std::array<const JsonValue*, 2> reports{&silent, nullptr};

    EXPECT_EQ(PlayerErrors(exchange.Path(), 1, 2, reports),
              (std::vector<std::string>{"Player 2's game 1 of 2 logged an error: The avatar could not be photographed",
                                        "Player 2's game 2 of 2 logged an error: The oven is cold",
                                        "Player 2's game 2 of 2 reported an error: It ended without a word"}))
        << "a line that the journal holds is counted once";

    const std::vector<ExpectedError> photoFails{{1, "could not be photographed"}};
    EXPECT_EQ(PlayerErrors(exchange.Path(), 1, 2, reports, photoFails),
              (std::vector<std::string>{"Player 2's game 2 of 2 logged an error: The oven is cold",
                                        "Player 2's game 2 of 2 reported an error: It ended without a word"}));
    const std::vector<ExpectedError> another{{0, "could not be photographed"}, {1, "photographed by"}};
    EXPECT_EQ(PlayerErrors(exchange.Path(), 1, 2, reports, another).size(), 3u)
        << "expected of another player, or another line";

    // The words that start a game name its journal, which the game writes.
    const auto words = WithErrorJournal({"playtest", "party-member"}, exchange.Path(), 0, 1);
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[2], "--errors");
    EXPECT_EQ(words[3], ErrorJournalPath(exchange.Path(), 0, 1).string());
    EXPECT_TRUE(PlayerErrors(exchange.Path(), 0, 1, {}).empty()) << "a game that logged nothing";
}

}
}
