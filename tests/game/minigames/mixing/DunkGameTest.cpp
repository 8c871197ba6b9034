/*
 * Tests the game in which ingredients fly through the air and are batted into a tin, from whole
 * bot games down to single throws. DunkGame starts a challenge, finds the scene's spawner and
 * counts finished layers through an event. A test then lets a bot play, or puts an item in flight
 * with Throw and gives physics time to act. What happened is read from the current tin during play
 * and from the step's storage after Leave, and Rebuild makes a cake from that storage. A few tests
 * add a small config of their own, and the last one bakes the whole Paris road.
 */
#include "engine/animation/tween/ValueTweens.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/hud/feedback/GamePrompt.h"
#include "game/minigames/core/cakes/CakeConfig.h"
#include "game/minigames/core/cakes/deformation/DeformationGeneratedCakeLayer.h"
#include "game/minigames/core/goals/BakingGoalConfig.h"
#include "game/minigames/core/storage/SequenceGenerationResults.h"
#include "game/minigames/mixing/dunk/FallingIngredientSpawner.h"
#include "game/minigames/mixing/dunk/IngredientBursts.h"
#include "game/minigames/mixing/dunk/IngredientFallingBehaviour.h"
#include "game/minigames/mixing/dunk/IngredientSwiper.h"
#include "game/minigames/mixing/dunk/MixingDunkMiniGame.h"
#include "game/narrative/NarrativeService.h"
#include "game/ui/buttons/SlideButton.h"
#include "tests/game/minigames/mixing/MixingTest.h"
#include "tests/playtest/Road.h"

#include <algorithm>

namespace Corvane::Project {
namespace {

class DunkGame : public MixingTest {
public:
    void Begin(const std::string& challenge = "Mixing_Dunk") {
        game = Start<MixingDunkMiniGame>(challenge);
        step = game->Step();
        // Looked up after Start, since the spawner belongs to the scene that the game is loaded
        // with.
        spawner = Scenes::FindComponent<FallingIngredientSpawner>();
        game->CakeLayerFinishedEvent.Subscribe({Unowned, [this] { ++finishedLayers; }});
        player.Wait(1.2f);
    }

    const std::vector<MixingResult>& Play(PlayStyle style, const std::string& challenge = "Mixing_Dunk") {
        Begin(challenge);
        player.style = style;
        steps.bots.Play(player, game);
        return Leave();
    }

    // Gives a reference into the step's storage and not a copy, so read what you need before the
    // record is replaced.
    const std::vector<MixingResult>& Leave() {
        steps.Leave();
        return step->GetStorage<MixingDunkStorage>()->SerializableData()->Results();
    }

    Ref<GeneratedCake> Rebuild() {
        // Kept in the fixture so that an earlier cake's results stay alive while a second Rebuild
        // is compared with it.
        const auto& results = rebuilds.emplace_back(std::make_shared<SequenceGenerationResults>("Rebuilt"));
        step->DataStorage()->GenerateResults(step, results);
        return results->GetResultsForStep(step).at(0)->GetComponent<GeneratedCake>();
    }

    /// In flight at `at`, moving at `velocity`, as if it had been launched there.
    Ref<IngredientFallingBehaviour> Throw(const Ref<MixingIngredientBase>& item, Vector3 at, Vector3 velocity) {
        // A real launch makes the item a proper flying ingredient; its place and speed are then
        // overridden. Both the scene object and the body are moved, so that drawing and physics
        // agree from the first frame, and the velocity replaces the one the launcher gave.
        const auto flying = spawner->Launchers().front()->LaunchIngredientInstant(item, spawner->IngredientContainer());
        const Ref<Rigidbody> body = flying->IngredientObject()->PhysicsBody()->Rigidbody();
        flying->Owner()->SetPosition(at);
        body->SetPosition(at);
        body->SetVelocity(velocity);
        return flying;
    }

    // Asks the game afresh at each call, because the game mixes more than one layer and the
    // current tin can change.
    Ref<DynamicLiquidVolume> Tin() const { return game->CurrentTin()->DynamicLiquidVolume(); }

    Ref<MixingDunkMiniGame> game;
    Ref<MiniGameSequenceStep> step;
    Ref<FallingIngredientSpawner> spawner;
    int finishedLayers = 0;
    std::vector<std::shared_ptr<SequenceGenerationResults>> rebuilds;
};

class DunkGameBySeed : public DunkGame, public testing::WithParamInterface<int> {};

// What flies when, and where the bot meets it, depends on the seed; a careful player makes perfect layers with any.
TEST_P(DunkGameBySeed, ACarefulPlayerMixesPerfectly) {
    // Seeded before Begin, so that what the game draws as it starts depends on the seed as well.
    Random::Shared() = Random(uint64_t(GetParam()));
    int perfects = 0;
    Begin();
    game->OnShowPromptEvent.Subscribe({Unowned, [&](std::shared_ptr<GamePrompt> prompt) {
                                           // The event can come without a prompt, so that is
                                           // checked before its term is read.
                                           perfects += prompt && prompt->GetTerm() == "Dunk.Perfect";
                                       }});
    steps.bots.Play(player, game);
    for (const MixingResult& layer : Leave())
        EXPECT_TRUE(layer.IsPerfectMix())
            << layer.SolidCount() << " " << layer.HasIncorrectIngredient() << " " << layer.IngredientCompletionRatio();
    EXPECT_EQ(perfects, 2) << "once for each layer" << step->DataStorage()->ToJsonRecord().value();
    EXPECT_EQ(finishedLayers, 2);
    // Two layers are mixed, but the cake built from them has one.
    EXPECT_EQ(Rebuild()->CakeLayers().size(), 1u);
}
// The end of the range is left out, so the seeds are 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Seeds, DunkGameBySeed, testing::Range(1, 4));

TEST_F(DunkGame, ASloppyCakeIsDeformedAndSurvivesItsJson) {
    const auto& layers = Play(PlayStyle::Sloppy);
    EXPECT_TRUE(layers[0].HasBakedLayer() && layers[0].HasIncorrectIngredient());
    EXPECT_FALSE(layers[0].IsPerfectMix());

    const auto cake = Rebuild();
    // Takes the vertices of the sponge, which carry the deformation. They are compared exactly
    // below, so the shape must follow from the stored record alone.
    const auto shape = [](const Ref<IGeneratedCakeLayer>& layer) {
        return layer->GetSceneObject()->Find("Sponge")->GetComponent<MeshRenderer>()->mesh->Data().positions;
    };
    const std::string json = step->DataStorage()->ToJsonRecord().value();
    // Reads the step's own text back into its storage, so the second Rebuild works from what was
    // parsed.
    ASSERT_TRUE(step->DataStorage()->ParseJsonRecord(json).IsSuccess());
    const auto again = Rebuild();
    ASSERT_EQ(again->CakeLayers().size(), 1u);
    EXPECT_EQ(again->CakeLayers()[0]->GetGuid(), cake->CakeLayers()[0]->GetGuid());
    EXPECT_TRUE(shape(again->CakeLayers()[0]) == shape(cake->CakeLayers()[0]));
}

TEST_F(DunkGame, TheTimerBakesAnIdlePlayersEmptyTin) {
    const auto& layers = Play(PlayStyle::Idle);
    // The first tin is baked though nothing is in it, and the game ends there: the second layer is
    // never baked, and one finish is counted.
    EXPECT_TRUE(layers[0].HasBakedLayer());
    EXPECT_FALSE(layers[1].HasBakedLayer());
    EXPECT_EQ(finishedLayers, 1);
    EXPECT_EQ(Rebuild()->CakeLayers().size(), 1u);
}

class DunkGameByStyle : public DunkGame, public testing::WithParamInterface<PlayStyle> {};

// The champion's cake asks that not one tin holds anything its recipe leaves out.
TEST_P(DunkGameByStyle, TheSumoMixEarnsItsNoFoulsHatOnlyWithoutAWrongIngredient) {
    const auto noFouls = Assets::Load<BakingGoalConfig>("Sumo_NoFouls");
    ASSERT_TRUE(noFouls);
    const auto& layers = Play(GetParam(), "Sumo");
    const bool foul = std::ranges::any_of(layers, &MixingResult::HasIncorrectIngredient);
    // Checks that the two styles really give one foul game and one without. Otherwise the goal
    // below might be tested on one outcome alone.
    EXPECT_EQ(foul, GetParam() == PlayStyle::Sloppy);
    EXPECT_EQ(Svc::GameController()->IsBakingGoalCompleted(noFouls, FindChallenge("Sumo")), !foul);
}
INSTANTIATE_TEST_SUITE_P(Styles, DunkGameByStyle, testing::Values(PlayStyle::Careful, PlayStyle::Sloppy));

TEST_F(DunkGame, ABottleOrAWrapperBurstsInTheTinAndLeavesOneUnit) {
    Begin();
    // The two start at different heights and a little apart, so they come down one after the
    // other. Their Refs turn false when the flying objects are destroyed by the burst.
    const auto milk = Throw(Pantry::Milk(), {0, 0.9f, 0}, {0, -3, 0});
    const auto egg = Throw(Pantry::Egg(), {0.15f, 1.5f, 0}, {0, -3, 0});
    player.Wait(1.5f);
    EXPECT_FALSE(milk || egg) << "both burst";
    EXPECT_EQ(Tin()->GetIngredientAmount(Pantry::Milk(), 0.8f), 1);
    EXPECT_EQ(Tin()->GetIngredientAmount(Pantry::Egg(), 0.8f), 1);
    EXPECT_TRUE(Tin()->SolidIngredientsInVolume().empty()) << "no wrapper or bottle is left in it";
}

TEST_F(DunkGame, WhatHitsTheOutsideOfTheTinStaysWhole) {
    Begin();
    // Starts beside the tin and flies sideways at it, so it meets the wall and not the opening.
    const auto milk = Throw(Pantry::Milk(), {0.75f, 0.3f, 0}, {-2, 0, 0});
    player.Wait(1);
    EXPECT_FALSE(milk) << "it burst on the counter";
    EXPECT_EQ(Tin()->CurrentVolume(), 0) << "and not into the tin that it hit first";
}

TEST_F(DunkGame, ASwipeTakesOnlyWhenFastAndOnceASecond) {
    Begin();
    const auto swiper = Scenes::FindComponent<IngredientSwiper>();
    const auto eggplant = Throw(Pantry::Eggplant(), {0, 1.4f, 0}, {0.2f, 0, 0});
    // Calls the swiper directly with a speed of 1.5, which is too slow to take the item.
    swiper->OnSwipeIngredient(eggplant, {}, 1.5f);
    EXPECT_FALSE(eggplant->IsSwiped());

    player.Press(Vector3(0.1f, 1.1f, 0));
    // 0.6 units in 0.2 seconds is 3 units a second, fast enough to take it.
    player.MoveTo(Vector3(0.1f, 1.7f, 0), 0.2f);
    player.Release();
    EXPECT_TRUE(eggplant->IsSwiped());
    const float firstSwipe = eggplant->LastSwipeTime();
    player.Press(Vector3(eggplant->Owner()->Position() + Vector3(0, 0.4f, 0)));
    // 0.8 units in 0.1 seconds is much faster than the first stroke, so speed can't be why it is
    // refused. Less than a second has passed, so the time of the last swipe stays, and the item
    // isn't dunking although this stroke went down.
    player.MoveTo(Vector3(eggplant->Owner()->Position() - Vector3(0, 0.4f, 0)), 0.1f);
    player.Release();
    EXPECT_EQ(eggplant->LastSwipeTime(), firstSwipe) << "too soon after the first";
    EXPECT_FALSE(eggplant->IsDunking()) << "it went up";
}

// Physics steps don't line up with frames, so a finger that jumped once a frame would read as a burst and a standstill.
TEST_F(DunkGame, AStrokeBatsAtTheFingersOwnSpeed) {
    Begin();
    // Thrown with no speed of its own, so the sideways speed measured below comes from the stroke.
    const auto eggplant = Throw(Pantry::Eggplant(), {0, 1.4f, 0}, {});
    player.Press(Vector3(-0.6f, 1.4f, 0));
    player.MoveTo(Vector3(0.6f, 1.4f, 0), 0.4f);
    ASSERT_TRUE(eggplant->IsSwiped());
    const Vector3 batted = eggplant->IngredientObject()->PhysicsBody()->Rigidbody()->Velocity();
    player.Release();
    EXPECT_NEAR(batted.x, 3, 0.3f) << "1.2 units in 0.4 seconds";
}

TEST_F(DunkGame, TheCleanupSparesTheNewlyLaunchedAndTheTinsContents) {
    Begin();
    const auto cleanup = Scenes::FindComponent<IngredientCleanupVolume>();
    const auto eggplant = Throw(Pantry::Eggplant(), {0, 0.2f, 0}, {});
    // Not yet counted among the tin's contents, it is spared for being newly launched. A second
    // later that no longer holds, and the assertion below makes sure it is in the tin, which is
    // the other reason to spare it.
    EXPECT_FALSE(cleanup->ShouldDestroyIngredient(eggplant->IngredientObject()));
    player.Wait(1);
    ASSERT_TRUE(Tin()->HasIngredientObject(eggplant->IngredientObject()));
    EXPECT_FALSE(cleanup->ShouldDestroyIngredient(eggplant->IngredientObject()));

    // Falls well to the side of the tin, so neither reason holds for long and it must be gone
    // within the second.
    const auto rice = Throw(Pantry::Rice(), {1.6f, 0.5f, 0}, {0, -2, 0});
    player.Wait(1);
    EXPECT_FALSE(rice);
}

TEST_F(DunkGame, StillNeededCountsWhatIsAlreadyInTheTin) {
    Begin();
    // The list names an ingredient once for each unit that is missing, so a recipe with two eggs
    // has it twice.
    EXPECT_EQ(std::ranges::count(spawner->FindIngredientsStillNeeded(), Pantry::Egg()), 2);
    Throw(Pantry::Egg(), {0, 0.9f, 0}, {0, -3, 0});
    player.Wait(1.5f);
    EXPECT_EQ(std::ranges::count(spawner->FindIngredientsStillNeeded(), Pantry::Egg()), 1);
}

TEST_F(DunkGame, AWrongIngredientSpoilsThePerfectPrompt) {
    Begin();
    int perfects = 0;
    game->OnShowPromptEvent.Subscribe({Unowned, [&](std::shared_ptr<GamePrompt> prompt) {
                                           perfects += prompt && prompt->GetTerm() == "Dunk.Perfect";
                                       }});
    // The wrong item goes in first, and the loop then adds the recipe's full set: milk, flour and
    // two eggs.
    Throw(Pantry::Eggplant(), {0, 0.9f, 0}, {0, -3, 0});
    for (const auto& item : {Pantry::Milk(), Pantry::Flour(), Pantry::Egg(), Pantry::Egg()}) {
        Throw(item, {0, 0.9f, 0}, {0, -3, 0});
        player.Wait(1.2f);
    }
    // The recipe has to be complete, so that the missing prompt can be put down to the eggplant
    // and not to something left out.
    EXPECT_TRUE(game->CurrentMixingResult()->CompletedAllIngredients());
    EXPECT_EQ(perfects, 0);
}

TEST_F(DunkGame, TheLiveWaveTimingMovesAndTheConfigStays) {
    Begin();
    // Moves the live interval to new bounds over one second. The minimum sets out from the
    // config's 1.2 towards 0.2, so after half a second it is somewhere between the two.
    game->ChangeSpawnWaveIntervalConfig(0.2f, 0.4f, 1);
    player.Wait(0.5f);
    // Read straight after a second change is asked for, the value must still lie between 0.2 and
    // 1.2: the new change sets out from the live value and doesn't jump to 3.
    game->ChangeSpawnWaveIntervalConfig(3, 5, 1);
    const float halfway = game->LiveSpawnWaveConfig().intervalMin;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 1.2f);
    player.Wait(1.1f);
    // Over a second later the new change has arrived exactly, with nothing left of the earlier one
    // pulling at it.
    EXPECT_EQ(game->LiveSpawnWaveConfig().intervalMax, 5);
    EXPECT_EQ(game->Config()->SpawnConfig().intervalMin, 1.2f);
}

TEST_F(DunkGame, LeavingBeforeTheStartAndDuringABakeStoresNothingTwice) {
    steps.Begin(FindChallenge("Mixing_Dunk"));
    // Stops a game that was loaded but never started; leaving must cope with that too.
    steps.Load()->StopMiniGame();
    steps.Leave();

    Begin();
    player.SlideToFinish();
    player.Await("the first layer", [&] { return finishedLayers == 1; });
    // Finishes the game while the first layer's bake is still under way. The wait gives that bake
    // time to end, and the count must stay at 1.
    game->FinishMiniGame(true);
    player.Wait(1.2f);
    EXPECT_EQ(finishedLayers, 1);
    EXPECT_FALSE(Leave()[0].HasBakedLayer()) << "it was empty";
}

TEST_F(DunkGame, AWaveLargerThanItsLaunchersIsCutShort) {
    // The content has to be added before Start looks the config up by its name. The least and the
    // greatest amount are both 5, so the size of a wave isn't left to chance.
    AddContent(R"(
MixingDunkMiniGameConfig Crowded:
  use: DunkGame
  launcherConfiguration: LeftOnly
  spawnWaveConfig: {intervalMin: 2, intervalMax: 2, amountMin: 5, amountMax: 5}
  ingredientCommonPool: [Eggplant]
  recipes: [{use: DunkBatter, with: {needs: [[Milk, 1]]}}])");
    game = Start<MixingDunkMiniGame>("Crowded");
    spawner = Scenes::FindComponent<FallingIngredientSpawner>();
    player.Await("a wave", [] { return !Scenes::FindComponents<IngredientFallingBehaviour>().empty(); });
    // Time for the whole wave to be launched, but well short of the 2 second interval, so no
    // second wave joins the count. Of the 5 asked for, 3 fly and the error names the other 2.
    player.Wait(0.6f);
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::StartsWith("There are 3 launchers for config 'LeftOnly'")));
    EXPECT_EQ(Scenes::FindComponents<IngredientFallingBehaviour>().size(), 3u) << "one from each launcher";
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::StartsWith("Tried to spawn 2 more ingredients")));
    // Quitting ends the waves, although the scene is still there.
    game->StopMiniGame();
    // Longer than the interval, so waves that went on after the stop would show up here.
    player.Wait(3);
    steps.Leave();
}

TEST_F(DunkGame, AnUnplayedParisMixStillGivesTheDecoratorsACake) {
    // Starts the second step with the first never played. The first step's storage must then have
    // been given a result with a baked layer, from which the decorators' cake is made.
    const auto decorating = Start("Paris", 1);
    const auto mix = Session()->GetStep(0)->GetStorage<MixingDunkStorage>();
    EXPECT_TRUE(mix->SerializableData()->Results().at(0).HasBakedLayer());
    EXPECT_TRUE(Scenes::FindComponent<GeneratedCake>());
    decorating->StopMiniGame();
    steps.Leave();
}

class DunkGameByLaunchers : public DunkGame, public testing::WithParamInterface<std::string> {};

// The player must bat them in: left alone, every launcher's throw passes the tin.
TEST_P(DunkGameByLaunchers, NothingLandsInTheTinByItself) {
    // The doubled braces come out as single ones; the lone pair takes the launcher set under test.
    AddContent(fmt::format(R"(
MixingDunkMiniGameConfig Untouched:
  use: DunkGame
  launcherConfiguration: {}
  spawnWaveConfig: {{intervalMin: 0.4, intervalMax: 0.8, amountMin: 1, amountMax: 3}}
  ingredientCommonPool: [Milk, Eggplant, Butter, Egg]
  recipes: [{{use: DunkBatter, with: {{needs: [[Flour, 1]]}}}}])",
                           GetParam()));
    game = Start<MixingDunkMiniGame>("Untouched");
    int launched = 0;
    // Runs 750 frames and looks at the tin after each, so a failure tells the time at which
    // something first got in.
    for (int i = 0; i < 25 * 30; ++i) {
        player.Frame();
        // This is the greatest number in the air at one time, not a total. Without it, a run in
        // which nothing was launched would pass.
        launched = std::max(launched, int(Scenes::FindComponents<IngredientFallingBehaviour>().size()));
        ASSERT_EQ(Tin()->CurrentVolume(), 0) << Time::Now();
        ASSERT_TRUE(Tin()->SolidIngredientsInVolume().empty()) << Time::Now();
    }
    EXPECT_GE(launched, 2);
    game->StopMiniGame();
    steps.Leave();
}
INSTANTIATE_TEST_SUITE_P(Sets, DunkGameByLaunchers, testing::Values("LeftAndRight", "LeftOnly", "Falling"));

/// The whole road of the cake that the dunk game bakes, from the menu to the reveal.
struct ParisRoad : GameTest {
    ParisRoad() : GameTest(Player::FrameTime) {
        Boot();
        Svc::Narrative()->ftueMode = FtueMode::NeverShow;
    }

    Player player{application};
    // Declared after the player because it is built from it, and members are initialised in the
    // order of their declaration.
    Road road{player};
};

TEST_F(ParisRoad, ACarefulBakerEarnsEveryHatAndTheBeret) {
    // The careful bot misses a hat at some draws, and the development cakes on the way change the draw.
    SKIP_IN_DEBUG_BUILD("debug mode puts the development cakes on the road, which changes the draw");
    const auto paris = FindChallenge("Paris");
    road.Bake(paris);
    // The hats are counted for the user and not for the cake, so the numbers match only if the
    // other cakes on the road added none.
    EXPECT_EQ(CurrentUser()->ChefHatCount(), int(paris->GetBakingGoalConfigs().size()));
    EXPECT_TRUE(Svc::GameController()->HasEarnedSinglePlayerReward(paris->GetCakeConfig()->CompletionReward()));
}

}
}
