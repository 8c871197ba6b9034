#include "game/minigames/core/goals/BakingGoalConfig.h"
#include "game/minigames/core/session/GameController.h"
#include "tests/playtest/Road.h"
#include "tests/playtest/StepRunner.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project {
namespace {

/// The cakes that a player can choose, each baked from the splash screen to its post-session as a stranger would.
const std::vector<std::string> Cakes{"Mariachi",      "Mayan",     "PetitDejeuner", "Paris",   "Sumo",
                                     "YsoldeVarenne", "LaCatrina", "Planets",       "Rizedoz", "DaruRided"};

struct Baked {
    int hats = 0;
    std::string resultHash;
};

struct CakeRoad : GameTest, testing::WithParamInterface<std::string> {
    CakeRoad() : GameTest(Player::FrameTime) {}

    /// On a machine of its own, so that each bake starts with no hats.
    Baked Bake(PlayStyle style, uint64_t seed, const std::string& machine) {
        launch.home = scratch.Path() / machine;
        Boot();
        Player player{application};
        player.style = style;
        player.random = Random(seed);
        Road road(player);
        road.Bake(FindChallenge(GetParam()));
        return {CurrentUser()->ChefHatCount(), HashOfResults(*Svc::GameController()->CurrentMiniGameSequence())};
    }

    static int HatsOnOffer(const std::string& name) {
        int hats = 0;
        for (const auto& goal : FindChallenge(name)->GetBakingGoalConfigs()) hats += goal->ChefHatsToAward();
        return hats;
    }
};

TEST_P(CakeRoad, CarefulEarnsEveryHatSloppyMakesAnotherCakeAndIdleNextToNothing) {
    const Baked careful = Bake(PlayStyle::Careful, 1, "careful");
    EXPECT_EQ(careful.hats, HatsOnOffer(GetParam()));
    EXPECT_EQ(Bake(PlayStyle::Careful, 1, "again").resultHash, careful.resultHash) << "one seed, one cake";

    const Baked sloppy = Bake(PlayStyle::Sloppy, 1, "sloppy");
    EXPECT_NE(sloppy.resultHash, careful.resultHash);
    EXPECT_LT(sloppy.hats, careful.hats);

    EXPECT_LE(Bake(PlayStyle::Idle, 1, "idle").hats, 1);
}

INSTANTIATE_TEST_SUITE_P(EachCake, CakeRoad, testing::ValuesIn(Cakes));

/// A person's hand, which plays by what is drawn on the screen, a little late and a few pixels off. One cake, whose
/// parts are joined and flicked; `playtest play NAME --style hand` plays the others.
using HandRoad = CakeRoad;

TEST_P(HandRoad, AHandEarnsAHat) {
    EXPECT_GE(Bake(PlayStyle::Hand, 1, "hand").hats, 1);
}

INSTANTIATE_TEST_SUITE_P(CakeToJoinAndFlick, HandRoad, testing::Values("DaruRided"));

TEST_F(GameTest, EveryCakeThatCanBeChosenIsBakedByTheTests) {
    SKIP_IN_DEBUG_BUILD("debug mode offers the development cakes too");
    Boot();
    EXPECT_THAT(PlayableChallenges(), testing::UnorderedElementsAreArray(Cakes));
}

}
}
