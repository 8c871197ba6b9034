/*
 * Counts reactions in the game's own tracker, builds a post-session card from its prefab and reads
 * back the badge's term, face and number. The tracker is found in the running scene rather than
 * made here, so the fixture clears it before and after a test to keep counts from carrying over.
 * Show has to run before the reading helpers, which look into the card it creates.
 */
#include "engine/assets/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/ui/graphics/Localize.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/graphics/UiImage.h"
#include "game/multiplayer/judging/reactions/ReactionTracker.h"
#include "game/ui/lists/PlayerVisualizers.h"
#include "tests/support/GameTest.h"
#include "tests/support/Guest.h"

namespace Corvane::Project {

class ReactionBadge : public GameTest {
public:
    ReactionBadge() {
        launch.withoutMenus = true;
        Boot();
        tracker = Scenes::FindComponent<MultiplayerReactionTracker>();
        tracker->Clear();
    }
    ~ReactionBadge() override { tracker->Clear(); }

    /// The post-session's card for Ann, after the reactions given.
    void Show(const std::vector<Ref<Reaction>>& reactions) {
        // Bob gives and Ann receives. The counting is finished before the card is populated with
        // Ann.
        for (const Ref<Reaction>& reaction : reactions) tracker->Count("Bob", "Ann", reaction);
        card = Instantiate(Assets::Load<SceneObject>("PostSessionPlayerCard"));
        card->GetComponent<PlayerRootVisualizer>()->Populate(Held<IPlayer>(ann));
        Frames(1);
    }
    std::string Count() const { return card->FindDescendant("Count")->GetComponentInChildren<Text>()->GetText(); }
    bool CountShown() const { return card->FindDescendant("Count")->ActiveInHierarchy(); }
    std::string Term() const { return card->FindDescendant("Reaction")->GetComponent<Localize>()->GetTerm(); }
    Ref<Sprite> Face() const { return card->FindDescendant("Face")->GetComponent<UiImage>()->GetSprite(); }

    Ref<MultiplayerReactionTracker> tracker;
    std::shared_ptr<Guest> ann = std::make_shared<Guest>("Ann");
    Ref<SceneObject> card;
};

TEST_F(ReactionBadge, ShowsTheReactionReceivedMostFirstAmongEqualsWithItsCount) {
    // In the first case three StarEyes beat the HeartEyes that came earlier. In the second both
    // have two: CryLaugh reaches two first, but ThrowUp was received first and wins the tie.
    const struct {
        std::vector<Ref<Reaction>> received;
        Ref<Reaction> shown;
        std::string count;
    } cases[] = {
        {{Reaction::HeartEyes(), Reaction::StarEyes(), Reaction::StarEyes(), Reaction::StarEyes()},
         Reaction::StarEyes(),
         "X3"},
        {{Reaction::ThrowUp(), Reaction::CryLaugh(), Reaction::CryLaugh(), Reaction::ThrowUp()},
         Reaction::ThrowUp(),
         "X2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown->Name());
        // Without this the three StarEyes of the first case would still lead in the second and
        // hide the tie.
        tracker->Clear();
        Show(c.received);
        EXPECT_EQ(Term(), c.shown->ReactionKey());
        EXPECT_EQ(Face(), c.shown->GetSprite());
        EXPECT_EQ(Count(), c.count);
        EXPECT_TRUE(CountShown());
        Destroy(card);
    }
}

TEST_F(ReactionBadge, ACakeWithoutReactionsShowsTheDefaultFaceAndNoCount) {
    Show({});
    // An assertion, because the following lines dereference it.
    ASSERT_TRUE(Reaction::Smile());
    EXPECT_FALSE(Reaction::Smile()->UsableByPlayer()) << "it is no button on the reveal";
    EXPECT_EQ(Term(), "Reactions.Smile");
    EXPECT_EQ(Face(), Reaction::Smile()->GetSprite());
    // A hidden count can still be found and read, so its text and its visibility are checked
    // separately.
    EXPECT_EQ(Count(), "");
    EXPECT_FALSE(CountShown());
    EXPECT_EQ(card->FindDescendant("Name")->GetComponent<Text>()->GetText(), "Ann");
}

}
