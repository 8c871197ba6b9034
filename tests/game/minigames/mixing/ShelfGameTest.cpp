/*
 * Plays the shelf mixing game with a simulated player and checks the baked layers, the hats, the
 * poured volumes and what is left on the shelf. A test either hands the game to a play style and
 * reads the stored mixing results, or begins a game and moves the finger itself. The fixture
 * shares the running game, its step and a count of finished layers between its helpers. One test
 * starts the game by hand instead, because it has to act before the shelf is ready.
 */
#include "game/hud/feedback/GamePrompt.h"
#include "game/minigames/core/lifecycle/MiniGamePauseController.h"
#include "game/minigames/core/physics/PhysicsBody.h"
#include "game/minigames/mixing/grabbing/MixingObjectGrabber.h"
#include "game/minigames/mixing/liquids/ColorMixing.h"
#include "game/minigames/mixing/shelfgame/MixingIngredientsMiniGame.h"
#include "game/minigames/mixing/use/IngredientUseBehaviour.h"
#include "game/ui/buttons/SlideButton.h"
#include "tests/game/minigames/mixing/MixingTest.h"

namespace Corvane::Project {
namespace {

// Keeps the game in play and the number of layers it has reported as finished. The player, the
// steps and the current step are inherited, and Begin fills in the rest, so it has to run before a
// test uses them.
class ShelfGame : public MixingStepTest {
public:
    // Waits 1.2 seconds after the start because tests look for things on the shelf as soon as this
    // returns, and OnShelf finds nothing until they stand there.
    void Begin(const std::string& challenge = "Mariachi") {
        game = Start<MixingIngredientsMiniGame>(challenge);
        step = game->Step();
        finishedLayers = 0;
        // The event counts separately from the stored results, so a layer that is reported twice
        // shows up here even if the results look right.
        game->CakeLayerFinishedEvent.Subscribe({Unowned, [this] { ++finishedLayers; }});
        player.Wait(1.2f);
    }

    const std::vector<MixingResult>& Play(PlayStyle style, const std::string& challenge = "Mariachi") {
        Begin(challenge);
        return PlayOut(game, style);
    }

    // Goes by height as well as by ingredient: something already in the tin keeps its config but
    // lies below 0.9, so it is passed over. With no match the reference is empty, which tests use
    // to ask whether a thing has been put back.
    static Ref<MixingIngredientObject> OnShelf(const Ref<MixingIngredientBase>& item) {
        for (const auto& object : Ingredients()) {
            if (object->IngredientConfig() == item && object->Owner()->Position().y > 0.9f) return object;
        }
        return nullptr;
    }

    // Moves sideways at 1.15 first and then down to 0.7, where a bottle pours. The finger is still
    // pressed afterwards, so the caller decides whether to hold, lift or release.
    void CarryDown(const Ref<MixingIngredientObject>& object, float x) {
        player.Press(object);
        player.MoveTo(Vector3(x, 1.15f, 0), 0.3f);
        player.MoveTo(Vector3(x, 0.7f, 0), 0.3f);
    }

    Ref<MixingIngredientsMiniGame> game;
    int finishedLayers = 0;
};

// The parameter is the seed for the shared random generator.
class ShelfGameBySeed : public ShelfGame, public testing::WithParamInterface<int> {};

// Where the shelves put things and where the empties fly is random, and none of it may spoil a careful mix.
TEST_P(ShelfGameBySeed, ACarefulPlayerMixesPerfectlyAndEarnsTheHat) {
    // The seed has to be set before Play, as the shelf is laid out while the game begins.
    Random::Shared() = Random(uint64_t(GetParam()));
    for (const MixingResult& layer : Play(PlayStyle::Careful)) EXPECT_TRUE(layer.IsPerfectMix());
    EXPECT_EQ(finishedLayers, 3);
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 1);
    // The rebuilt cake has two entries more than the layers baked: five for three here, and three
    // for the single one of the idle player.
    EXPECT_EQ(Rebuild()->CakeLayers().size(), 5u);
}
// The end of the range is left out, so the seeds are 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Seeds, ShelfGameBySeed, testing::Range(1, 4));

TEST_F(ShelfGame, ASloppyCakeIsDeformedAndSurvivesItsJson) {
    const auto& layers = Play(PlayStyle::Sloppy);
    for (const MixingResult& layer : layers) {
        EXPECT_TRUE(layer.HasBakedLayer() && layer.HasIncorrectIngredient() && layer.HasTriggeredOverspill());
        EXPECT_FALSE(layer.CompletedAllIngredients());
    }
    // The sloppy style errs both ways, leaving the first tin under 0.3 full and filling the second
    // beyond 1.5.
    EXPECT_LT(layers[0].LiquidFillRatio(), 0.3f);
    EXPECT_GT(layers[1].LiquidFillRatio(), 1.5f);
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 0);

    const auto cake = Rebuild();
    // The bound comes to 0.195, so a nearly empty tin has to give a visibly lower layer.
    EXPECT_LT(cake->CakeLayers()[0]->Height(), 0.26f * 0.75f);
    const std::string json = ExpectTheSameCakeFromItsJson(cake);
    // Fixes the order of the leading keys too, and needs the first layer to hold at least one
    // solid.
    EXPECT_TRUE(json.starts_with(R"({"results":[{"solidsInVolume":[{"mixingIngredient":)")) << json;
}

TEST_F(ShelfGame, TheTimerBakesAnIdlePlayersEmptyTin) {
    const auto& layers = Play(PlayStyle::Idle);
    EXPECT_TRUE(layers[0].HasBakedLayer());
    // The time ran out on the first tin, so the second has a result but no baked layer.
    EXPECT_FALSE(layers[1].HasBakedLayer());
    EXPECT_EQ(finishedLayers, 1);
    EXPECT_EQ(Rebuild()->CakeLayers().size(), 3u);
}

TEST_F(ShelfGame, EveryTargetColourCanBeMixed) {
    const auto& layers = Play(PlayStyle::Careful, "Mixing_Colors");
    // Read after Play, since the step is set when the game begins. Results and recipes are then
    // paired by index.
    const auto& recipes = step->Config().As<IMixingIngredientsConfig>()->Recipes();
    for (size_t i = 0; i < layers.size(); ++i) {
        EXPECT_LE(ColourDistance(Color32::From(layers[i].LiquidColor()), Color32::From(recipes[i].TargetColor())), 100)
            << i;
    }
}

// The n-th colour is judged by the n-th step: a failed step still moves on, and colours beyond the steps count for
// nothing.
TEST_F(ShelfGame, ColourGoalsJudgeTheLayersInTurn) {
    // The three goals pay 1, 10 and 100 hats, so the total tells which were met. TwoSteps passes
    // both of its steps, NoThird wants three passes but has two steps, and FailThenPass needs one
    // pass and gets it from its second.
    AddContent(R"(
Fragment ColourSteps:
  params: {hats: 1, layers: 2, steps: []}
  chefHatsToAward: $hats
  targetProgressCondition: GreaterOrEqual
  targetProgress: $layers
  stepConfigs: $steps
Enum ColourGoals:
  base: BakingGoalConfigs
  itemClass: MixingMultiStepColorCheckBakingGoalConfig
  items:
    TwoSteps: {use: ColourSteps, with: {hats: 1, layers: 2, steps: [{colorValueCondition: Greater}, {colorValueCondition: Greater}]}}
    NoThird: {use: ColourSteps, with: {hats: 10, layers: 3, steps: [{colorValueCondition: Greater}, {colorValueCondition: Greater}]}}
    FailThenPass: {use: ColourSteps, with: {hats: 100, layers: 1, steps: [{colorValueCondition: Less}, {colorValueCondition: Greater}]}}
Enum ColourChallenges:
  base: MiniGameSequenceConfigs
  itemClass: ClassicSequenceConfig
  items:
    Palette: {bakingGoalConfigs: [TwoSteps, NoThird, FailThenPass], steps: [{config: Mixing_Colors, baseGameDuration: 60}]}
)");
    Play(PlayStyle::Careful, "Palette");
    // That is 1 + 100; a paid NoThird would make it 111.
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 101);
}

struct MixingGoalCase {
    std::string challenge;
    PlayStyle style;
    // The user's whole count after the game, not a gain per layer.
    int hats;
};

class ShelfGameGoals : public ShelfGame, public testing::WithParamInterface<MixingGoalCase> {};

// The opening night's tiers are counted free of the props beside them, and the sleepy cake's colours are judged in
// the recipes' order; the other goals of both cakes belong to later steps.
TEST_P(ShelfGameGoals, TheMixingGoalsOfTheCakesGoToACarefulMixOnly) {
    Play(GetParam().style, GetParam().challenge);
    EXPECT_EQ(CurrentUser()->ChefHatCount(), GetParam().hats);
}
INSTANTIATE_TEST_SUITE_P(Cakes, ShelfGameGoals,
                         testing::Values(MixingGoalCase{"DaruRided", PlayStyle::Careful, 1},
                                         MixingGoalCase{"DaruRided", PlayStyle::Sloppy, 0},
                                         MixingGoalCase{"Rizedoz", PlayStyle::Careful, 1},
                                         MixingGoalCase{"Rizedoz", PlayStyle::Sloppy, 0},
                                         MixingGoalCase{"Rizedoz", PlayStyle::Idle, 0}));

TEST_F(ShelfGame, TheTimerDuringABakeStoresNothingTwice) {
    Begin();
    player.SlideToFinish();
    player.Await("the first layer", [&] { return finishedLayers == 1; });
    // Ends the game as soon as the first layer is reported, while the game is still busy with what
    // follows. A second report would raise the count to 2.
    game->FinishMiniGame(true);
    player.Wait(1.2f);
    EXPECT_EQ(finishedLayers, 1);
    EXPECT_FALSE(Leave()[0].HasBakedLayer()) << "it was empty";
}

TEST_F(ShelfGame, TheSliderWaitsForTheShelf) {
    // Begin would wait until the shelf is ready, so the game is loaded and started here step by
    // step.
    steps.Begin(FindChallenge("Mariachi"));
    game = steps.Load().As<MixingIngredientsMiniGame>();
    game->CakeLayerFinishedEvent.Subscribe({Unowned, [this] { ++finishedLayers; }});
    game->StartMiniGame();
    player.Await("the tin", [&] { return bool(game->CurrentTin()); });
    // Sends the slider's event directly at the first moment there is a tin. It has to be ignored,
    // or an empty layer would be finished before the ingredients arrive.
    Scenes::FindComponent<SlideButton>()->OnFinishedDragEvent.Dispatch(true);
    player.Wait(3);
    EXPECT_EQ(finishedLayers, 0);
    // The shelf still fills with its seven things, so the early slide did not upset the start.
    EXPECT_EQ(Ingredients().size(), 7u);
}

TEST_F(ShelfGame, WhatIsTakenIsReplacedOnceButAClearedShelfStaysEmpty) {
    Begin();
    CarryDown(OnShelf(Pantry::Eggplant()), 0);
    player.Hold(0.2f);
    player.Release();
    player.Wait(4);
    EXPECT_TRUE(OnShelf(Pantry::Eggplant()));
    // Seven on the shelf, with the replacement among them, and the eggplant in the tin.
    EXPECT_EQ(Ingredients().size(), 8u);

    game->FinishMiniGame(true);
    player.Wait(1.3f);
    ASSERT_EQ(Ingredients().size(), 1u) << "only the one in the tin";
    // What lies in the tin stays there but can no longer be picked up.
    EXPECT_FALSE(Ingredients()[0]->MixingGrabbableObject());
}

TEST_F(ShelfGame, ABottleLetGoOverTheTinGoesBackToTheShelfAndTheNextSaysAgainHowToPour) {
    Begin();
    int told = 0;
    // Counts the pouring hint alone; the prompt may be null, so it is tested before its term is
    // read.
    game->OnShowPromptEvent.Subscribe(
        {Unowned, [&](std::shared_ptr<GamePrompt> prompt) { told += prompt && prompt->GetTerm() == "Mixing.PourMe"; }});
    const auto milk = OnShelf(Pantry::Milk());
    const Vector3 home = milk->Owner()->Position();
    CarryDown(milk, 0);
    player.Hold(0.3f);
    // Taken while the bottle is still held, to tell a rise back to the shelf from a fall into the
    // tin.
    const float low = milk->Owner()->Position().y;
    player.Release();
    player.Wait(0.3f);
    ASSERT_TRUE(milk);
    EXPECT_GT(milk->Owner()->Position().y, low + 0.1f) << "it fell into the tin";
    player.Wait(1.5f);
    // The fresh bottle that took its place stands there now, and the one that came back makes way for it.
    std::vector<Ref<MixingIngredientObject>> bottles;
    for (const auto& object : Ingredients())
        if (object->IngredientConfig() == Pantry::Milk()) bottles.push_back(object);
    ASSERT_EQ(bottles.size(), 1u);
    EXPECT_LT(Distance(bottles[0]->Owner()->Position(), home), 0.1f);
    EXPECT_GT(game->CurrentTin()->DynamicLiquidVolume()->GetVolumeSize(LiquidType::Milk()), 0)
        << "what it poured counts";
    EXPECT_EQ(told, 1);
    CarryDown(bottles[0], 0);
    EXPECT_EQ(told, 2);
    // This longer pour counts as understanding the hint, where the first 0.3 seconds did not, so
    // the third bottle brings no prompt.
    player.Hold(1);
    player.MoveTo(Vector3(0, 1.2f, 0), 0.3f);
    player.Release();
    player.Wait(2);
    CarryDown(OnShelf(Pantry::Milk()), 0);
    EXPECT_EQ(told, 2) << "once it has been understood";
}

// A hurried hand lets go while the packet it swings down is still up by the shelf: it would fall into the tin unopened.
TEST_F(ShelfGame, APacketLetGoOnItsWayDownFromTheShelfGoesBackRatherThanIntoTheTin) {
    Begin();
    const auto flour = OnShelf(Pantry::Flour());
    ASSERT_TRUE(flour);
    const Vector3 home = flour->Owner()->Position();
    player.Press(flour);
    player.MoveTo(Vector3(0, 1.1f, 0), 0.1f);
    // Lets go at 0.85, under the 0.9 that OnShelf takes for the shelf but well above the 0.7 of a
    // finished carry.
    player.MoveTo(Vector3(0, 0.85f, 0), 0.07f);
    player.Release();
    player.Wait(1);
    ASSERT_TRUE(flour);
    EXPECT_LT(Distance(flour->Owner()->Position(), home), 0.1f)
        << "it fell to a height of " << flour->Owner()->Position().y;
}

TEST_F(ShelfGame, AnEggDraggedStraightFromEitherEndLandsInTheTin) {
    Begin();
    for (const float x : {-0.72f, 0.72f}) {
        const auto egg = Drop(Pantry::Egg(), {x, 1.05f, 0.6f});
        // Without physics the egg stays at the end of the shelf until the finger takes it.
        egg->PhysicsBody()->DisablePhysics();
        egg->EnableGrabbable(game->ObjectGrabber());
        player.Drag(egg, Vector3(0, 0.3f, 0), 0.9f);
        player.Wait(1);
    }
    // Both eggs have to arrive, at 60 each; a single miss would leave 60.
    EXPECT_EQ(game->CurrentTin()->DynamicLiquidVolume()->GetVolumeSize(LiquidType::Egg()), 120);
}

TEST_F(ShelfGame, QuittingInMidPourLeavesNothingBehind) {
    Begin();
    CarryDown(OnShelf(Pantry::Milk()), 0);
    player.Hold(0.5f);
    // The finger is still down and the milk still pouring when the game stops. The wait after
    // leaving gives anything delayed the time to show up.
    game->StopMiniGame();
    steps.Leave();
    player.Wait(2);
    EXPECT_TRUE(Ingredients().empty());
}

TEST_F(ShelfGame, PouringStopsAboveTheTinAndOnPause) {
    Begin();
    const auto milk = OnShelf(Pantry::Milk());
    CarryDown(milk, 0);
    EXPECT_TRUE(milk->UseBehaviour()->IsUsing());
    player.MoveTo(Vector3(0, 1.2f, 0), 0.2f);
    // Lifting the bottle ends the pouring but not the hold, while the pause below ends both.
    EXPECT_FALSE(milk->UseBehaviour()->IsUsing());
    EXPECT_TRUE(milk->IsBeingHeld());

    player.MoveTo(Vector3(0, 0.7f, 0), 0.2f);
    MiniGamePauseController::MakePauseRequest(game);
    player.Wait(0.1f);
    EXPECT_FALSE(milk->IsBeingHeld() || milk->UseBehaviour()->IsUsing());
}

}

}
