/*
 * Covers voting from the bare rules to the screen where medals are dragged onto cakes. The plain
 * tests call the ranking, the random draws and the ballot filter directly, without booting the
 * game. VoteScreen boots it, opens the vote window and plays it by touch: Start lists the rivals,
 * drags move the medals, and a finished ballot comes back through the context into finished.
 * Guests are named by their place in the list Start makes, so Start has to run before any of the
 * helpers that look up cards or medals.
 */
#include "game/flow/CleanUpUtilities.h"
#include "game/multiplayer/judging/voting/Ballot.h"
#include "game/multiplayer/judging/voting/MpVoteWindow.h"
#include "game/multiplayer/judging/voting/SeededRandom.h"

#include "game/ui/windows/WindowService.h"
#include "tests/playtest/Player.h"
#include "tests/support/GameTest.h"
#include "tests/support/Guest.h"

#include <gtest/gtest.h>

namespace Corvane::Project {

TEST(TieBreak, DrawsAndOrderAreTheSameOnEveryDevice) {
    // Seeded with the same character that ends the room code used below.
    SeededRandom random('Q');
    // The exact numbers matter: devices rank for themselves, so a generator that drew differently
    // on one of them could show another winner there.
    EXPECT_EQ(random.NextRaw(), 91684064);
    EXPECT_EQ(random.NextRaw(), 1254631639);
    EXPECT_EQ(random.NextRaw(), 829035886);

    // These ids mix capitals, small letters and digits, where ways of comparing text differ.
    // Another comparison could change the order the shuffle starts from, and with it the result.
    const std::vector<std::string> known{"z0", "c1", "a9", "B2", "a10"};
    const Ranking ranking = RankByScore({2, 4, 4, 4, 4}, known, "EABCQ");
    std::vector<std::string> ranked;
    // The ranking holds places in the known list, not names. Here it is 2, 1, 4, 3, 0: the four
    // players with 4 points shuffled, then z0 with 2.
    for (int i : ranking.order) ranked.push_back(known[i]);
    EXPECT_EQ(ranked, (std::vector<std::string>{"a9", "c1", "a10", "B2", "z0"}));
    EXPECT_TRUE(ranking.multipleTop);
}

TEST(TieBreak, OnlyTheTopIsShuffled) {
    // Below the top, equal scores keep the known-player order.
    const Ranking clear = RankByScore({1, 5, 1, 3, 1}, {"e", "d", "c", "b", "a"}, "EABC7");
    // Player 1 leads with 5 and player 3 follows with 3. Players 0, 2 and 4 share 1 point and stay
    // in listed order. A single leader leaves nothing to shuffle.
    EXPECT_EQ(clear.order, (std::vector<int>{1, 3, 0, 2, 4}));
    EXPECT_FALSE(clear.multipleTop);

    const Ranking two = RankByScore({4, 1, 4}, {"x", "y", "w"}, "EABCB");
    EXPECT_TRUE(two.multipleTop);
    // Places 0 and 2 are tied at the top. Their order depends on the draw and is left open, but
    // the player with 1 point must come last.
    EXPECT_EQ(two.order[2], 1);

    // Nobody voted: everybody is tied, and the shuffle starts from the GUID order whatever the known order was.
    const auto ranked = [](const std::vector<std::string>& known) {
        std::vector<std::string> names;
        // Turned into names before comparing, because the same place means different players in
        // the two lists: place 0 is p in one and r in the other.
        for (int i : RankByScore({0, 0, 0}, known, "EABCA").order) names.push_back(known[i]);
        return names;
    };
    EXPECT_EQ(ranked({"p", "q", "r"}), ranked({"r", "p", "q"}));
}

TEST(TieBreak, SeedIsTheLastCharacterOfTheCode) {
    // 55 and 66 are the character codes of 7 and B, so a digit at the end of a code seeds with its
    // code, not with its value.
    SeededRandom digit(55), letter(66);
    SeededRandom fromDigit('7'), fromLetter('B');
    EXPECT_EQ(digit.NextRaw(), fromDigit.NextRaw());
    EXPECT_EQ(letter.NextRaw(), fromLetter.NextRaw());
    for (int i = 0; i < 1000; ++i) {
        // The upper limit is excluded: Below(6) gives 0 to 5, which makes it fit to use as an
        // index into six entries.
        const int j = digit.Below(6);
        ASSERT_GE(j, 0);
        ASSERT_LT(j, 6);
    }
}

// The vote screen, shown to a player with made-up rivals, and played by touch.
struct VoteScreen : GameTest {
    VoteScreen() : GameTest(Player::FrameTime) {
        launch.withoutMenus = true;
        Boot();
        Routine::Start(CleanUpUtilities::UnloadSplashScreenEnumerator());
        // Keeps each ballot handed on, in order, so a test can check both how many there were and
        // what was in them.
        context->FinishedVoting.Subscribe({Unowned, [this](const VoteList& votes) { finished.push_back(votes); }});
        Svc::Window()->Open(WindowID::MpVote(), Held<VoteContext>(context));
        player.Await("the vote", [] { return WindowID::MpVote()->GetWindow()->State() == WindowState::Shown; });
        screen = WindowID::MpVote()->GetWindow()->GetComponent<MpVoteWindow>();
    }

    /// Lists this many other players, with their medals.
    void Start(int others) {
        // Old guests are dropped first, so a fixture can play several ballots in one window. The
        // new ones are called A, B, C and so on, and the short wait lets their cards and the tray
        // appear.
        guests.clear();
        for (int i = 0; i < others; ++i) guests.push_back(std::make_shared<Guest>(std::string(1, char('A' + i))));
        screen->StartBallot({guests.begin(), guests.end()});
        player.Wait(0.2f);
    }
    std::vector<Ref<SelectableVoteConfigSelectionHandler>> Tray() const {
        return screen->GetComponentInChildren<SelectableVoteConfigListVisualizer>()
            ->GetComponentsInChildren<SelectableVoteConfigSelectionHandler>();
    }
    Ref<SceneObject> Card(int guest) const {
        for (const auto& card : screen->GetComponentsInChildren<VotablePlayerRootVisualizer>()) {
            // Cards without data are passed over. If no card shows the guest the result is null,
            // and HeldToken uses it unchecked, so the guest must be on show.
            if (card->Data() && card->Data()->Player() == guests[size_t(guest)]) return card->Owner();
        }
        return nullptr;
    }
    /// The medal shown on the card, where it is picked up again.
    Ref<SceneObject> HeldToken(int guest) const {
        return Card(guest)->FindDescendant("Frame")->FindDescendant("Medal");
    }
    /// For each medal on offer, most points first, the guest who holds it, or -1.
    std::vector<int> Owners() const {
        std::vector<int> owners;
        for (const Ref<VoteConfig>& medal : VoteConfig::ByPoints()) {
            // The tray keeps a place for a medal even while the medal lies on a card, so its size
            // is the number on offer. With three rivals that is 2, and the remaining medals are
            // left out of the result.
            if (int(owners.size()) == int(Tray().size())) break;
            int owner = -1;
            for (const auto& [config, votable] : screen->VoteConfigToPlayer()) {
                if (config != medal) continue;
                for (size_t g = 0; g < guests.size(); ++g) {
                    if (votable->Player() == guests[g]) owner = int(g);
                }
            }
            owners.push_back(owner);
        }
        return owners;
    }
    // Judged by whether a touch can reach the button, not by its colour or a flag.
    bool ContinueLit() const { return Player::CanReach(screen->Owner()->FindDescendant("Continue")); }

    Player player{application};
    std::shared_ptr<VoteContext> context = std::make_shared<VoteContext>();
    Ref<MpVoteWindow> screen;
    std::vector<std::shared_ptr<Guest>> guests;
    std::vector<VoteList> finished;
};

// Each step is a drag by touch; after it, the medals' places and whether continue lights.
TEST_F(VoteScreen, DragsAndDropsFollowTheBallotsRules) {
    enum Act { TrayToCard, CardToCard, CardToNowhere, TrayToNowhere };
    struct Step {
        Act act;
        // For the Tray acts, from is a place in the tray. For the Card acts it is the guest
        // holding the medal. The target is a guest, and is not read when the medal is dropped
        // nowhere.
        int from, to;
        std::vector<int> owners; // per medal on offer, -1 in the tray
        bool lit;
    };
    struct Case {
        const char* name;
        int others;
        std::vector<Step> steps;
    };
    // Continue lights just when no owner is -1. In the third case the last step drags from gold's
    // tray place while gold lies on B: there is nothing to pick up, so the owners stay {1, -1}.
    const std::vector<Case> cases{
        {"three players: one medal, moved to the other",
         2,
         {{TrayToCard, 0, 0, {0}, true}, {CardToCard, 0, 1, {1}, true}, {CardToCard, 1, 1, {1}, true}}},
        {"silver dropped on the holder of gold sends gold back",
         3,
         {{TrayToCard, 0, 0, {0, -1}, false}, {TrayToCard, 1, 0, {-1, 0}, false}}},
        {"gold from A to B leaves A without one, and the tray without gold",
         3,
         {{TrayToCard, 0, 0, {0, -1}, false}, {CardToCard, 0, 1, {1, -1}, false}, {TrayToCard, 0, 0, {1, -1}, false}}},
        {"let go outside every card: back where it came from",
         3,
         {{TrayToNowhere, 0, 0, {-1, -1}, false},
          {TrayToCard, 0, 2, {2, -1}, false},
          {CardToNowhere, 2, 0, {2, -1}, false},
          {TrayToCard, 1, 0, {2, 0}, true}}},
        {"three medals on three of five",
         5,
         {{TrayToCard, 2, 4, {-1, -1, 4}, false},
          {TrayToCard, 0, 3, {3, -1, 4}, false},
          {TrayToCard, 1, 0, {3, 0, 4}, true}}},
    };
    const Spot nowhere = Spot::OnScreen({0.5f, 0.97f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.others);
        // One medal fewer than there are rivals, and three at most: 2, 3 and 5 rivals give 1, 2
        // and 3 medals.
        ASSERT_EQ(int(Tray().size()), std::min(c.others - 1, 3));
        EXPECT_FALSE(ContinueLit());
        for (size_t s = 0; s < c.steps.size(); ++s) {
            const Step& step = c.steps[s];
            SCOPED_TRACE(s);
            // A token taken from the tray is the one at that place, whatever lies on the cards.
            const auto tray = Tray();
            switch (step.act) {
            case TrayToCard: player.Drag(tray[size_t(step.from)], Card(step.to), 0.4f); break;
            case CardToCard: player.Drag(HeldToken(step.from), Card(step.to), 0.4f); break;
            case CardToNowhere: player.Drag(HeldToken(step.from), nowhere, 0.4f); break;
            case TrayToNowhere: player.Drag(tray[size_t(step.from)], nowhere, 0.4f); break;
            }
            player.Wait(0.4f);
            // The owners come from the window's own record, while the loop below looks at the
            // medals drawn on the cards. Both have to agree after each step.
            EXPECT_EQ(Owners(), step.owners);
            EXPECT_EQ(ContinueLit(), step.lit);
            EXPECT_FALSE(screen->Carried()) << "nothing stays in the hand";
            for (size_t g = 0; g < guests.size(); ++g) {
                const bool holds = std::ranges::count(step.owners, int(g)) > 0;
                EXPECT_EQ(HeldToken(int(g))->ActiveInHierarchy(), holds) << "card " << g;
            }
        }
    }
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(VoteScreen, AWholeBallotIsHandedOnAndTheNameTakesTheMedalsStyle) {
    Start(3);
    const auto style = [&](int guest) {
        return Card(guest)->FindDescendant("Name")->GetComponent<StyledText>()->Style();
    };
    // Read before any medal is given, as the style to which the names without one are compared.
    const Ref<FontStyle> plain = style(1);
    player.Drag(Tray()[0], Card(1), 0.4f);
    player.Wait(0.4f);
    EXPECT_EQ(style(1), VoteConfig::Gold()->PolaroidFontStyle());
    // Silver takes gold's place on the same card, so the style changes over and gold returns to
    // the tray, from where the next drag takes it.
    player.Drag(Tray()[1], Card(1), 0.4f);
    player.Wait(0.4f);
    EXPECT_EQ(style(1), VoteConfig::Silver()->PolaroidFontStyle());
    player.Drag(Tray()[0], Card(2), 0.4f);
    player.Wait(0.4f);
    EXPECT_EQ(style(2), VoteConfig::Gold()->PolaroidFontStyle());
    EXPECT_EQ(style(0), plain);
    player.Click(screen->Owner()->FindDescendant("Continue"));
    ASSERT_EQ(finished.size(), 1u);
    ASSERT_EQ(finished[0].size(), 2u);
    // Silver comes first here although gold is worth more, so whoever reads a ballot must not
    // expect it sorted by points.
    EXPECT_EQ(finished[0][0]->Config(), VoteConfig::Silver());
    EXPECT_EQ(finished[0][0]->Player(), guests[1]);
    EXPECT_EQ(finished[0][1]->Config(), VoteConfig::Gold());
    EXPECT_EQ(finished[0][1]->Player(), guests[2]);

    // With one other player there is nothing to give: continue lights at once, for an empty ballot.
    Start(1);
    EXPECT_TRUE(Tray().empty());
    // The names must start out plain again, with no style left over from the ballot before.
    EXPECT_EQ(style(0), plain);
    player.Click(screen->Owner()->FindDescendant("Continue"));
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_TRUE(finished[1].empty());
}

TEST_F(VoteScreen, TheMagnifierZoomsInOnACakeAndBackOut) {
    Start(2);
    const Ref<SceneObject> card = Card(0);
    const Ref<SceneObject> cake = card->FindDescendant("Cake");
    // The resting size is measured rather than assumed, so that zooming out can be checked against
    // the card's own layout.
    const float rest = cake->LocalScale().x;
    player.Click(card->FindDescendant("ZoomIn"));
    player.Wait(0.6f);
    EXPECT_GT(cake->LocalScale().x, rest * 1.5f);
    // While the cake is enlarged the button for zooming in is out of reach, and it must be back
    // once the cake has shrunk.
    EXPECT_FALSE(Player::CanReach(card->FindDescendant("ZoomIn")));
    player.Click(card->FindDescendant("ZoomOut"));
    player.Wait(0.6f);
    EXPECT_NEAR(cake->LocalScale().x, rest, 0.01f);
    EXPECT_TRUE(Player::CanReach(card->FindDescendant("ZoomIn")));
}

TEST(BallotRules, AReceivedBallotKeepsOnlyWhatCounts) {
    // Ann's ballot, entry by entry: Gold for Bob counts; Gold again, a second medal for Bob and
    // one for herself do not. The two entries with an empty medal or player are dropped without
    // using anything up, so Bronze for Dan still counts. Debug mode adds Ann's Silver for herself,
    // which makes three.
    const std::vector<BallotEntry> sent{{"Gold", "bob"}, {"Gold", "cleo"}, {"Silver", "bob"}, {"Silver", "ann"},
                                        {"", "dan"},     {"Bronze", ""},   {"Bronze", "dan"}};
    const auto kept = KeepValidVotes("ann", sent, false);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].player, "bob");
    EXPECT_EQ(kept[1].medal, "Bronze");
    EXPECT_EQ(kept[1].player, "dan");
    // In debug mode a player may vote for his own cake.
    EXPECT_EQ(KeepValidVotes("ann", sent, true).size(), 3u);
}

}
