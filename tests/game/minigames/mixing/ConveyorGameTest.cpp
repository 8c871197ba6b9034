/*
 * Plays the conveyor belt mixing game with the "PetitDejeuner" challenge and checks the three
 * mixing results that come out of it. Begin starts the game and keeps the pointer that the other
 * helpers read, so it has to run before them. A test then lets a bot play a whole style, or takes
 * over by awaiting tins, dropping items above them and moving a tin's rigidbody to the oven.
 * Results are read live with ResultOf while the game is up, or from Leave afterwards, and Rebuild
 * makes a cake of them.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/hud/clipboard/ClipboardVisualizer.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/hud/feedback/GamePrompt.h"
#include "game/minigames/mixing/conveyor/ConveyorBeltMixingMiniGame.h"
#include "game/minigames/mixing/conveyor/ConveyorBeltMixingOven.h"
#include "game/minigames/mixing/conveyor/ConveyorBeltMixingWindow.h"
#include "game/ui/windows/WindowService.h"
#include "tests/game/minigames/mixing/MixingTest.h"

namespace Corvane::Project {
namespace {

class ConveyorGame : public MixingStepTest {
public:
    void Begin() {
        game = Start<ConveyorBeltMixingMiniGame>("PetitDejeuner");
        step = game->Step();
    }

    const std::vector<MixingResult>& Play(PlayStyle style) {
        Begin();
        return PlayOut(game, style);
    }

    /// The tin that came last, while it is on the belt.
    Ref<MixingTin> Last() const {
        // The belt lists its tins in the order they came, so the newest is at the back. An empty
        // belt gives null, and a caller that polls before a tin has come passes that null on.
        const auto tins = game->TinsOnBelt();
        return tins.empty() ? nullptr : tins.back();
    }

    /// Puts it straight into the oven's mouth.
    static void IntoTheOven(const Ref<MixingTin>& tin) {
        // Only x comes from the trigger; the height of 0.2 and the depth of 0 are fixed. It is the
        // rigidbody that moves, so the bake follows in a later physics step and a caller has to
        // let some time pass before it looks at the result.
        const auto mouth = Scenes::FindComponent<ConveyorBeltMixingBakeTrigger>()->Owner()->Position();
        tin->DynamicLiquidVolume()->Rigidbody()->SetPosition(Vector3(mouth.x, 0.2f, 0));
    }

    Ref<ConveyorBeltMixingMiniGame> game;
};

TEST_F(ConveyorGame, ACarefulPlayerMixesEveryTinPerfectly) {
    const auto& layers = Play(PlayStyle::Careful);
    ASSERT_EQ(layers.size(), 3u);
    for (const MixingResult& layer : layers) EXPECT_TRUE(layer.IsPerfectMix() && !layer.HasTriggeredOverspill());
    // Three results make six cake layers, so an index into CakeLayers is not an index into the
    // results.
    EXPECT_EQ(Rebuild()->CakeLayers().size(), 6u);
}

TEST_F(ConveyorGame, ASloppyCakeIsDeformedAndSurvivesItsJson) {
    const auto& layers = Play(PlayStyle::Sloppy);
    for (const MixingResult& layer : layers) {
        EXPECT_TRUE(layer.HasBakedLayer() && layer.HasTriggeredOverspill() && layer.HasIncorrectIngredient());
        EXPECT_FALSE(layer.CompletedAllIngredients());
    }
    EXPECT_GT(layers[1].LiquidFillRatio(), 1) << "more flour than it asks for";

    const auto cake = Rebuild();
    // Index 5 is the last of the six layers. It has to be lower than 0.088, four fifths of 0.11.
    EXPECT_LT(cake->CakeLayers()[5]->Height(), 0.11f * 0.8f);
    ExpectTheSameCakeFromItsJson(cake);
}

TEST_F(ConveyorGame, AnIdlePlayersTinsRideIntoTheOvenEmptyAndBakeNothing) {
    Begin();
    // The bot is run here without Play, so that the progress and the clock can be read from the
    // game before Leave.
    player.style = PlayStyle::Idle;
    steps.bots.Play(player, game);
    EXPECT_EQ(game->CurrentProgress(), 3);
    EXPECT_LT(game->CurrentTime(), game->MaxTime()) << "the last tin ended it, not the clock";
    const auto& layers = Leave();
    for (const MixingResult& layer : layers) EXPECT_FALSE(layer.HasBakedLayer());
    // No layer was baked, yet a cake must still come out for the steps that use it.
    EXPECT_TRUE(Rebuild());
}

// A step that was never played is made from the challenge's own recipes.
TEST_F(ConveyorGame, AnUnplayedStepHasItsFirstLayerBakedEmpty) {
    // Goes round the fixture's Begin, since the game must not be started: the step is taken from
    // the session as it stands, and GenerateNoInputResults fills the storage that is read below.
    steps.Begin(FindChallenge("PetitDejeuner"));
    const Ref<MiniGameSequenceStep> mixing = Session()->GetStep(0);
    const auto results = std::make_shared<SequenceGenerationResults>("Unplayed");
    mixing->DataStorage()->GenerateNoInputResults(mixing, results);
    const auto& layers = mixing->GetStorage<MixingIngredientsStorage>()->SerializableData()->Results();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_TRUE(layers[0].HasBakedLayer());
    EXPECT_FALSE(layers[1].HasBakedLayer());
    // The layers that were not baked carry their recipe all the same; the last one lists four
    // items.
    EXPECT_EQ(layers[2].RecipeRequiredItems().size(), 4u);
}

// The first tin asks for no solid at all, and the second for one block of butter.
TEST_F(ConveyorGame, ASolidTooManySaysOopsOnceAndMarksTheLayer) {
    Begin();
    const auto oopsPrompt = GameFeedbackRegistry<GamePromptReference>::TryGetById(PromptId::PromptIds_Mixing::Oops());
    ASSERT_TRUE(oopsPrompt);
    int oops = 0;
    // Prompts are compared by pointer, so whatever else the game shows in the meantime adds
    // nothing to the count.
    game->OnShowPromptEvent.Subscribe(
        {Unowned, [&](std::shared_ptr<GamePrompt> prompt) { oops += prompt == oopsPrompt->Prompt(); }});
    // Waits until the newest tin is the one for this layer, then until its body is no longer
    // kinematic, which is when it has landed. The item starts 0.4 above it, and the 1.5 seconds
    // let it fall in and be measured.
    const auto dropInto = [&](int layer, const Ref<MixingIngredientBase>& item) {
        player.Await("the tin", [&] { return game->LayerOf(Last()) == layer; }, 30);
        const Ref<MixingTin> tin = Last();
        player.WaitUntil([&] { return !tin->DynamicLiquidVolume()->Rigidbody()->isKinematic; }, 3);
        Drop(item, tin->Owner()->Position() + Vector3(0, 0.4f, 0));
        player.Wait(1.5f);
    };

    dropInto(0, Pantry::Eggplant());
    EXPECT_TRUE(game->ResultOf(0)->HasTriggeredOverspill());
    EXPECT_EQ(oops, 1);
    // The eggplant has already raised the count to 1. The first block is the one the recipe asks
    // for, so there is no overspill and the count stays 1; the second is too many, which marks the
    // layer and brings it to 2. That is why the expected count equals the number of blocks.
    for (int blocks = 1; blocks <= 2; ++blocks) {
        dropInto(1, Unpacked::Butter_Unpacked());
        ASSERT_EQ(game->ResultOf(1)->SolidCount(), blocks);
        EXPECT_EQ(game->ResultOf(1)->HasTriggeredOverspill(), blocks > 1) << blocks;
        EXPECT_EQ(oops, blocks) << blocks;
    }
    // The layer stays marked, so a prompt that was tied to the mark and not to the moment it is
    // set would come up again in these three seconds.
    player.Wait(3);
    EXPECT_EQ(oops, 2) << "once for each tin";
}

// The game ends without a touch, so the hint for a player with nothing left to do must go with it.
TEST_F(ConveyorGame, TheLastTinTakesTheHintAwayWithIt) {
    Begin();
    for (int layer = 0; layer < 3; ++layer) {
        player.Await("a tin", [&] { return !game->TinsOnBelt().empty(); }, 30);
        // The hint is awaited before the last tin goes in; otherwise its absence at the end would
        // prove nothing.
        if (layer == 2) player.Await("the hint", [&] { return bool(game->CurrentlyShowingPrompt()); }, 10);
        IntoTheOven(game->TinsOnBelt()[0]);
        player.Wait(0.3f);
    }
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->CurrentlyShowingPrompt());
}

TEST_F(ConveyorGame, WhenTheClockEndsItTheTinsOnTheBeltStayUnbaked) {
    Begin();
    player.Await("a tin", [&] { return !game->TinsOnBelt().empty(); }, 10);
    // Kept from before the finish, because the same tin is sent to the oven once the game is over.
    const Ref<MixingTin> tin = game->TinsOnBelt()[0];
    player.Wait(2);
    Drop(Pantry::Eggplant(), tin->Owner()->Position() + Vector3(0, 0.4f, 0));
    player.Wait(1);
    EXPECT_EQ(game->ResultOf(0)->SolidCount(), 1);
    game->FinishMiniGame(true);
    IntoTheOven(tin);
    player.Wait(1);
    const auto& layers = Leave();
    EXPECT_FALSE(layers[0].HasBakedLayer());
    EXPECT_EQ(layers[0].SolidCount(), 1) << "its last measure";
    // The count is 1 but the list is empty: a bake fills the list, as in the test with two tins in
    // the oven, while the count is kept up as the tin is measured.
    EXPECT_TRUE(layers[0].SolidsInVolume().empty());
}

TEST_F(ConveyorGame, AWindowShownAgainStartsBareAndFollowsOnlyTheTinsThatCameSince) {
    Begin();
    player.Await("a tin", [&] { return !game->TinsOnBelt().empty(); }, 10);
    const auto id = WindowID::MiniGameConveyorBeltMixing();
    // This pointer is used again after the window is closed and reopened, so closing must not
    // destroy the component. Its list of boards is what has to be emptied.
    const auto window = id->GetWindow()->GetComponent<ConveyorBeltMixingMiniGameWindow>();
    EXPECT_EQ(window->ClipboardVisualizers().size(), 1u);
    Svc::Window()->Close(id);
    player.Wait(1);
    Svc::Window()->Open(id, game->UIContext());
    player.Wait(1);
    EXPECT_TRUE(window->ClipboardVisualizers().empty());

    // The first tin may still be on the belt, so the wait is for the newest one to be layer 1. The
    // window must then hold a single board, with none made for the first tin.
    player.Await(
        "another tin", [&] { return !game->TinsOnBelt().empty() && game->LayerOf(game->TinsOnBelt().back()) == 1; },
        40);
    const Ref<MixingTin> second = game->TinsOnBelt().back();
    ASSERT_EQ(window->ClipboardVisualizers().size(), 1u);
    const Ref<SceneObject> board = window->ClipboardVisualizers()[0]->Owner();
    EXPECT_TRUE(board->ActiveInHierarchy());
    IntoTheOven(second);
    player.Wait(0.5f);
    EXPECT_FALSE(board->ActiveInHierarchy()) << "the second tin's board, and no other";
}

TEST_F(ConveyorGame, ATinsBoardStaysWholeOnTheScreenWhileTheTinComesInAtItsEdge) {
    Begin();
    player.Await("a tin", [&] { return !game->TinsOnBelt().empty(); }, 10);
    const auto window =
        WindowID::MiniGameConveyorBeltMixing()->GetWindow()->GetComponent<ConveyorBeltMixingMiniGameWindow>();
    ASSERT_EQ(window->ClipboardVisualizers().size(), 1u);
    const Ref<SceneObject> board = window->ClipboardVisualizers()[0]->Owner()->FindDescendant("Board");
    ASSERT_TRUE(board);
    const Vector2 tin = Camera::Main()->WorldToScreenPoint(Last()->Owner()->Position());
    // Makes sure the tin is in the leftmost fifth of the screen. Further in, the board would fit
    // without being held back and the test would pass for nothing.
    ASSERT_LT(tin.x, 0.2f * float(Screen::Width())) << "the tin has only just come in";
    player.Wait(0.1f);
    const Rect shown = RectTransform::Of(board)->ScreenRect();
    // Both sides allow one pixel for rounding.
    EXPECT_GE(shown.Min().x, -1.f);
    EXPECT_LE(shown.Max().x, float(Screen::Width()) + 1);
}

// The tins, what pours into them and what spills are made in play, and the first of each would stall its frame with the
// compiling of its programs. Only a picture that the window makes in play and the paint of a bake may compile then.
TEST_F(ConveyorGame, PlayCompilesOnlyWhatIsMadeInPlay) {
    // Set before Boot, so that the launch has the picture size from the outset.
    launch.drawnAt = Vector2Int(54, 96);
    Boot();
    Begin();
    // Counted after Begin, so what loading and starting compiled belongs to the baseline and just
    // the compiles during play are measured.
    const size_t compiled = Graphics::CompiledPrograms();
    player.style = PlayStyle::Sloppy;
    steps.bots.Play(player, game);
    EXPECT_LE(Graphics::CompiledPrograms(), compiled + 2);
}

// The second tin overtakes the first, and both are in the oven at once.
TEST_F(ConveyorGame, EachTinIsBakedAsItselfAndThenGoes) {
    Begin();
    // A tin's body is kinematic while it is being brought in and is left to physics once it has
    // landed.
    const auto landed = [](const Ref<MixingTin>& tin) { return !tin->DynamicLiquidVolume()->Rigidbody()->isKinematic; };
    player.Await("a tin to land", [&] { return game->TinsOnBelt().size() == 1 && landed(game->TinsOnBelt()[0]); });
    const Ref<MixingTin> first = game->TinsOnBelt()[0];
    // Moved so that it is still on the belt when the second one lands; the test needs both there
    // at once.
    first->DynamicLiquidVolume()->Rigidbody()->SetPosition(Vector3(-1.8f, 0.2f, 0));
    player.Await("two tins", [&] { return game->TinsOnBelt().size() == 2; }, 40);
    const Ref<MixingTin> second = game->TinsOnBelt()[1];
    player.Await("the second to land", [&] { return landed(second); });
    Drop(Pantry::Eggplant(), second->Owner()->Position() + Vector3(0, 0.4f, 0));
    player.Wait(1);

    IntoTheOven(second);
    player.Wait(0.5f);
    // Results go by layer and not by the order of baking: the second tin is in the oven first, yet
    // fills result 1 and leaves result 0 alone. The belt's list drops it as soon as the oven has
    // it.
    EXPECT_TRUE(game->ResultOf(1)->HasBakedLayer());
    EXPECT_EQ(game->ResultOf(1)->SolidsInVolume().size(), 1u);
    EXPECT_FALSE(game->ResultOf(0)->HasBakedLayer());
    EXPECT_EQ(game->TinsOnBelt(), std::vector{first});

    IntoTheOven(first);
    player.Wait(0.5f);
    // Progress counts tins that went into the oven, so the empty one counts too although it bakes
    // no layer.
    EXPECT_EQ(game->CurrentProgress(), 2);
    EXPECT_FALSE(game->ResultOf(0)->HasBakedLayer()) << "it was empty";
    player.Wait(3);
    // A Ref turns false once its object is destroyed, even while the test holds it. The eggplant
    // has to go with its tin, which leaves the seven on the shelf.
    EXPECT_FALSE(first || second);
    EXPECT_EQ(Ingredients().size(), 7u) << "only the shelf's";
}

}
}
