#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "game/minigames/core/session/GameController.h"
#include "game/narrative/NarrativeService.h"
#include "tests/playtest/Road.h"
#include "tests/playtest/StepRunner.h"
#include "tests/support/GameTest.h"

#include <fmt/ranges.h>

#include <set>

namespace Corvane::Project {
namespace {

/// A cake baked from the menus, drawn, by the careful bot, with every program compiled and every draw state first met
/// noted as the engine counts them: each mini-game draws ahead behind its loading screen all that it will show, so
/// that no frame of play pays for compiling or for the rasteriser's code of a new state. The count is the engine's
/// own, of a game that has met nothing yet, as a new player's has, whatever the driver has kept of an earlier run.
struct PreparedInPlay : GameTest, testing::WithParamInterface<std::string> {
    PreparedInPlay() : GameTest(Player::FrameTime) {
        Graphics::CountPreparations();
        launch.drawnAt = Vector2Int(270, 480);
        Boot();
        Svc::Narrative()->ftueMode = FtueMode::NeverShow;
    }
    ~PreparedInPlay() override { Graphics::CountPreparations(false); }

    Player player{application};
    Road road{player};
};

TEST_P(PreparedInPlay, NoFrameOfAMiniGameInPlayCompilesOrMeetsANewDrawState) {
    std::vector<std::string> inPlay;
    std::set<std::string> gamesPlayed;
    size_t seen = Graphics::PreparedOutsideDrawingAhead().size();
    const Action<> onward = player.afterFrame;
    player.afterFrame = {Unowned, [&, onward] {
                             const Ref<MiniGameBase> game = Svc::GameController()->CurrentMiniGameInstance();
                             const std::vector<Graphics::Preparation> met = Graphics::PreparedOutsideDrawingAhead(seen);
                             seen += met.size();
                             if (game && game->State() == MiniGameState::Playing) {
                                 gamesPlayed.insert(game->Type().name);
                                 for (const Graphics::Preparation& preparation : met) {
                                     inPlay.push_back(
                                         fmt::format("{} in frame {}: {} {}", game->Type().name, preparation.frame,
                                                     preparation.compiled ? "compiled" : "state", preparation.what));
                                 }
                             }
                             onward();
                         }};
    road.Bake(FindChallenge(GetParam()));
    EXPECT_GE(gamesPlayed.size(), 2u) << "the cake's mini-games were played";
    EXPECT_THAT(inPlay, testing::IsEmpty()) << fmt::format("{}", fmt::join(inPlay, "\n"));
}

INSTANTIATE_TEST_SUITE_P(EachCake, PreparedInPlay,
                         testing::Values("Mariachi", "Mayan", "PetitDejeuner", "Paris", "Sumo", "YsoldeVarenne",
                                         "LaCatrina", "Planets", "Rizedoz", "DaruRided"));

}
}
