#include "game/multiplayer/judging/voting/Ballot.h"
#include "game/multiplayer/judging/voting/SeededRandom.h"

#include <gtest/gtest.h>

namespace Corvane::Project {

TEST(TieBreak, DrawsAndOrderAreTheSameOnEveryDevice) {
    SeededRandom random('Q');
    EXPECT_EQ(random.NextRaw(), 91684064);
    EXPECT_EQ(random.NextRaw(), 1254631639);
    EXPECT_EQ(random.NextRaw(), 829035886);

    const std::vector<std::string> known{"z0", "c1", "a9", "B2", "a10"};
    const Ranking ranking = RankByScore({2, 4, 4, 4, 4}, known, "EABCQ");
    std::vector<std::string> ranked;
    for (int i : ranking.order) ranked.push_back(known[i]);
    EXPECT_EQ(ranked, (std::vector<std::string>{"a9", "c1", "a10", "B2", "z0"}));
    EXPECT_TRUE(ranking.multipleTop);
}

TEST(TieBreak, OnlyTheTopIsShuffled) {
    // Below the top, equal scores keep the known-player order.
    const Ranking clear = RankByScore({1, 5, 1, 3, 1}, {"e", "d", "c", "b", "a"}, "EABC7");
    EXPECT_EQ(clear.order, (std::vector<int>{1, 3, 0, 2, 4}));
    EXPECT_FALSE(clear.multipleTop);

    const Ranking two = RankByScore({4, 1, 4}, {"x", "y", "w"}, "EABCB");
    EXPECT_TRUE(two.multipleTop);
    EXPECT_EQ(two.order[2], 1);

    // Nobody voted: everybody is tied, and the shuffle starts from the GUID order whatever the known order was.
    const auto ranked = [](const std::vector<std::string>& known) {
        std::vector<std::string> names;
        for (int i : RankByScore({0, 0, 0}, known, "EABCA").order) names.push_back(known[i]);
        return names;
    };
    EXPECT_EQ(ranked({"p", "q", "r"}), ranked({"r", "p", "q"}));
}

TEST(TieBreak, SeedIsTheLastCharacterOfTheCode) {
    SeededRandom digit(55), letter(66);
    SeededRandom fromDigit('7'), fromLetter('B');
    EXPECT_EQ(digit.NextRaw(), fromDigit.NextRaw());
    EXPECT_EQ(letter.NextRaw(), fromLetter.NextRaw());
    for (int i = 0; i < 1000; ++i) {
        const int j = digit.Below(6);
        ASSERT_GE(j, 0);
        ASSERT_LT(j, 6);
    }
}

// The vote screen's drags and drops: each step is done, then the medals' places and whether continue lights.
TEST(BallotRules, DragsAndDrops) {
    enum Act { Tray, FromPlayer, Drop, LetGo };
    struct Step {
        Act act;
        int what;
        std::vector<int> owners;    // per medal, -1 in the tray
        bool whole;
    };
    struct Case {
        const char* name;
        int medals;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases{
        {"three players: one medal, moved to the other", 1,
         {{Tray, 0, {-1}, false}, {Drop, 0, {0}, true}, {FromPlayer, 0, {0}, false}, {Drop, 1, {1}, true}}},
        {"silver dropped on the holder of gold sends gold back", 2,
         {{Tray, 0, {-1, -1}, false}, {Drop, 0, {0, -1}, false}, {Tray, 1, {0, -1}, false}, {Drop, 0, {-1, 0}, false}}},
        {"gold from A to B leaves A without one", 2,
         {{Tray, 0, {-1, -1}, false}, {Drop, 0, {0, -1}, false}, {FromPlayer, 0, {0, -1}, false},
          {Drop, 1, {1, -1}, false}, {Tray, 0, {1, -1}, false}}},
        {"let go outside every row: back where it came from", 2,
         {{Tray, 0, {-1, -1}, false}, {Drop, 2, {2, -1}, false}, {FromPlayer, 2, {2, -1}, false}, {LetGo, 0, {2, -1}, false},
          {Tray, 1, {2, -1}, false}, {LetGo, 0, {2, -1}, false}}},
        {"a medal's own holder: nothing changes", 1,
         {{Tray, 0, {-1}, false}, {Drop, 1, {1}, true}, {FromPlayer, 1, {1}, false}, {Drop, 1, {1}, true}}},
        {"dropping with nothing carried, or picking up from an empty row", 2,
         {{Drop, 0, {-1, -1}, false}, {FromPlayer, 1, {-1, -1}, false}, {Drop, 1, {-1, -1}, false}}},
        {"three medals on three of five", 3,
         {{Tray, 2, {-1, -1, -1}, false}, {Drop, 4, {-1, -1, 4}, false}, {Tray, 0, {-1, -1, 4}, false},
          {Drop, 3, {3, -1, 4}, false}, {Tray, 1, {3, -1, 4}, false}, {Drop, 0, {3, 0, 4}, true}}},
        {"no medal: continue lights at once", 0, {{Drop, 0, {}, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ballot ballot(c.medals);
        for (size_t s = 0; s < c.steps.size(); ++s) {
            const Step& step = c.steps[s];
            SCOPED_TRACE(s);
            switch (step.act) {
            case Tray: ballot.PickUpFromTray(step.what); break;
            case FromPlayer: ballot.PickUpFromPlayer(step.what); break;
            case Drop: ballot.DropOn(step.what); break;
            case LetGo: ballot.LetGo(); break;
            }
            std::vector<int> owners(c.medals, -1);
            for (const auto& [medal, player] : ballot.Votes()) owners[medal] = player;
            EXPECT_EQ(owners, step.owners);
            EXPECT_EQ(ballot.IsWhole(), step.whole);
        }
    }
    EXPECT_FALSE(Ballot(1).PickUpFromTray(1));
}

TEST(BallotRules, MedalCountFollowsThePlayersListed) {
    for (const auto& [others, medals] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 3}})
        EXPECT_EQ(Ballot::MedalCount(others, 3), medals) << others;
}

TEST(BallotRules, AReceivedBallotKeepsOnlyWhatCounts) {
    const std::vector<BallotEntry> sent{{"Gold", "bob"},  {"Gold", "cleo"}, {"Silver", "bob"},
                                        {"Silver", "ann"}, {"", "dan"},      {"Bronze", ""},
                                        {"Bronze", "dan"}};
    const auto kept = KeepValidVotes("ann", sent, false);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].player, "bob");
    EXPECT_EQ(kept[1].medal, "Bronze");
    EXPECT_EQ(kept[1].player, "dan");
    // In debug mode a player may vote for his own cake.
    EXPECT_EQ(KeepValidVotes("ann", sent, true).size(), 3u);
}

}
