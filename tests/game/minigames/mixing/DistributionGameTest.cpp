/*
 * Tests the game in which bars are cut with a knife and the pieces are fed to mixers, from whole
 * rounds of the "Mayan" challenge down to single cuts. DistributionGame starts the game and, after
 * leaving the step, reads the layer results from its storage. Cutting goes on from there: it waits
 * for the first step's bars and keeps one of them along with the controller that cuts. Its tests
 * cut through that controller directly or drag the knife with the player. The last test needs no
 * game and works on a bare set of results.
 */
#include "engine/physics/Collider.h"
#include "game/minigames/core/cakes/GeneratedCake.h"
#include "game/minigames/mixing/distribution/CuttingController.h"
#include "game/minigames/mixing/distribution/DistributionEvents.h"
#include "game/minigames/mixing/distribution/DistributionMiniGame.h"
#include "game/minigames/mixing/distribution/DistributionSpawner.h"
#include "game/minigames/mixing/distribution/IngredientPart.h"
#include "game/minigames/mixing/distribution/Knife.h"
#include "game/minigames/mixing/distribution/Mixer.h"
#include "game/ui/buttons/SlideButton.h"
#include "tests/game/minigames/mixing/MixingTest.h"

namespace Corvane::Project {
namespace {

using Results = std::vector<IngredientDistributionOutputResult>;

class DistributionGame : public CakeStepTest {
public:
    void Begin() {
        game = Start<IngredientDistributionMiniGame>("Mayan");
        step = game->Step();
    }

    Results Play(PlayStyle style) {
        Begin();
        player.style = style;
        steps.bots.Play(player, game);
        return Leave();
    }

    // Needs a step from Begin. The results are returned by value, so a list stays as it was when a
    // test later stores another record in the same storage.
    Results Leave() {
        steps.Leave();
        return step->GetStorage<IngredientDistributionStorage>()->SerializableData()->Results();
    }

    Ref<IngredientDistributionMiniGame> game;
};

TEST_F(DistributionGame, ACarefulPlayerFillsEveryMixerWithGoodPieces) {
    const Results layers = Play(PlayStyle::Careful);
    ASSERT_EQ(layers.size(), 5u);
    for (const auto& layer : layers) {
        // A modifier of 0 is a mixer filled exactly, -1 one that got nothing, and a positive one
        // was stuffed. A careful player may be off by about 0.05 either way.
        EXPECT_NEAR(layer.FillModifier(), 0, 0.051f) << layer.LayerIndex();
        EXPECT_EQ(layer.BadPartsModifier(), 0) << layer.LayerIndex();
    }
    EXPECT_EQ(Rebuild()->CakeLayers().size(), 5u);
}

TEST_F(DistributionGame, ASloppyCakeIsMisshapenSpoiledAndSurvivesItsJson) {
    const Results layers = Play(PlayStyle::Sloppy);
    ASSERT_EQ(layers.size(), 5u);
    EXPECT_GT(layers[0].FillModifier(), 0.5f) << "stuffed";
    EXPECT_LT(layers[1].FillModifier(), -0.2f) << "left short";
    EXPECT_GT(layers[0].BadPartsModifier(), 0);

    const auto cake = Rebuild();
    ASSERT_EQ(cake->CakeLayers().size(), 5u);
    EXPECT_GT(cake->CakeLayers()[0]->Height(), cake->CakeLayers()[1]->Height());
    const std::string json = ExpectTheSameCakeFromItsJson(cake);
    // Pins the start of the stored text: the results come first, and the first of them opens with
    // its guid.
    EXPECT_TRUE(json.starts_with(R"({"results":[{"resultGuid":")")) << json;
}

TEST_F(DistributionGame, TheTimerEndsEachStepOfAnIdlePlayer) {
    const Results layers = Play(PlayStyle::Idle);
    ASSERT_EQ(layers.size(), 5u);
    for (const auto& layer : layers) EXPECT_EQ(layer.FillModifier(), -1) << layer.LayerIndex();
    EXPECT_EQ(Rebuild()->CakeLayers().size(), 5u);
}

TEST_F(DistributionGame, TheSliderWaitsForTheBars) {
    steps.Begin(FindChallenge("Mayan"));
    game = steps.Load().As<IngredientDistributionMiniGame>();
    game->StartMiniGame();
    player.Wait(0.7f);
    // Sends the end of a drag without touching the slider, 0.7 seconds in, before the bars are
    // awaited. If it were obeyed the game would move on; instead it must still be at step 0 with
    // its two bars.
    Scenes::FindComponent<SlideButton>()->OnFinishedDragEvent.Dispatch(true);
    player.Await("the bars", [&] { return game->IsStepSpawned(); });
    EXPECT_EQ(game->CurrentStepIndex(), 0);
    EXPECT_EQ(game->Spawner()->IngredientParts().size(), 2u);
}

/// A bar of the first step, by itself on the board.
class Cutting : public DistributionGame {
public:
    void SetUp() override {
        Begin();
        // The bars come some time after the start, so the list can't be indexed before this.
        player.Await("the bars", [&] { return game->IsStepSpawned(); });
        bar = game->Spawner()->IngredientParts().at(0);
        cutter = game->CuttingController();
    }

    Ref<IngredientPart> bar;
    Ref<IngredientCuttingController> cutter;
};

TEST_F(Cutting, MakesTwoMixablePiecesAndTheRightOneMeasuresFromItsOwnEnd) {
    // Bad parts are stretches from start to end, measured from the left end of their own bar. This
    // bar is 1 long and spoiled from 0.75 to its right end; it can't go into a mixer until it has
    // been cut.
    ASSERT_EQ(bar->BadParts(), (std::vector<BadPart>{{0.75f, 1}}));
    EXPECT_FALSE(bar->IsMixable());
    std::vector<Ref<IngredientPart>> pieces;
    // Each cut overwrites the pair, so a piece that is needed after the next cut must be copied
    // out of it first.
    cutter->CutEvent.Subscribe(
        {Unowned, [&](Ref<IngredientPart> left, Ref<IngredientPart> right) { pieces = {left, right}; }});
    ASSERT_TRUE(cutter->Cut(bar, 0.6f));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(pieces[0]->Length(), 0.6f, 1e-6f);
    EXPECT_NEAR(pieces[1]->Length(), 0.4f, 1e-6f);
    EXPECT_TRUE(pieces[0]->BadParts().empty());
    ASSERT_EQ(pieces[1]->BadParts().size(), 1u);
    // The cut at 0.6 becomes the right piece's zero: 0.75 - 0.6 = 0.15 and 1 - 0.6 = 0.4.
    EXPECT_NEAR(pieces[1]->BadParts()[0].Start(), 0.15f, 1e-6f);
    EXPECT_NEAR(pieces[1]->BadParts()[0].End(), 0.4f, 1e-6f);
    EXPECT_TRUE(pieces[0]->IsMixable() && pieces[1]->IsMixable());

    // And again, through the spoiled stretch of the right piece.
    const Ref<IngredientPart> right = pieces[1];
    // The position is a fraction of the piece and not a length. Half of 0.4 is 0.2, which goes
    // through the stretch from 0.15 to 0.4: the left piece keeps 0.15 to 0.2, which is 0.05, and
    // the right one is spoiled from 0 to 0.2.
    ASSERT_TRUE(cutter->Cut(right, 0.5f));
    EXPECT_NEAR(pieces[0]->BadPartsLength(), 0.05f, 1e-6f);
    EXPECT_NEAR(pieces[1]->BadParts()[0].Start(), 0, 1e-6f);
    EXPECT_NEAR(pieces[1]->BadParts()[0].End(), 0.2f, 1e-6f);
    player.Wait(0.5f);
    // The step began with two bars. A cut takes one part away and adds two, so two cuts make four,
    // once the cut ones are gone.
    EXPECT_EQ(game->Spawner()->IngredientParts().size(), 4u);
}

TEST_F(Cutting, SplitsBadPartsAtTheirEnds) {
    // Works out the stretches without cutting, so the same bar can be split again and again.
    // Positions on both sides are still those of the whole bar; they are not yet moved to the
    // right piece's own end, as Cut does.
    const auto split = [&](float at) {
        std::vector<BadPart> left, right;
        IngredientCuttingController::CalculateCutBadParts(*bar, at, left, right);
        return std::pair(left, right);
    };
    using Parts = std::vector<BadPart>;
    EXPECT_TRUE(split(1) == std::pair(Parts{{0.75f, 1}}, Parts{}));
    // A cut exactly where the stretch starts leaves a stretch of no length on the left, whereas
    // one at the far end, above, leaves nothing on the right.
    EXPECT_TRUE(split(0.75f) == std::pair(Parts{{0.75f, 0.75f}}, Parts{{0.75f, 1}}));
    EXPECT_TRUE(split(0.5f) == std::pair(Parts{}, Parts{{0.75f, 1}}));
    EXPECT_TRUE(split(0.8f) == std::pair(Parts{{0.75f, 0.8f}}, Parts{{0.8f, 1}}));
}

TEST_F(DistributionGame, ARecordWithAGapBuildsEachLayerThatItHas) {
    Begin();
    // The game is stopped and left first, so that the records stored below are the test's own.
    game->StopMiniGame();
    Leave();
    auto record = std::make_shared<IngredientDistributionOutputResults>();
    record->GetOrAddResult(0);
    record->GetOrAddResult(2)->AlterFillModifier(-0.5f);
    step->GetStorage<IngredientDistributionStorage>()->StoreResults(record);
    const auto cake = Rebuild();
    // Layer 1 has no result and is skipped, not filled in, so the cake's second layer is the one
    // from result 2. At half a fill less it is the lower one.
    ASSERT_EQ(cake->CakeLayers().size(), 2u);
    EXPECT_LT(cake->CakeLayers()[1]->Height(), cake->CakeLayers()[0]->Height());

    // One with no layer that the cake knows still gives it a first one, as if nothing had gone in.
    record = std::make_shared<IngredientDistributionOutputResults>();
    record->GetOrAddResult(9)->AlterFillModifier(1);
    step->GetStorage<IngredientDistributionStorage>()->StoreResults(record);
    const auto empty = Rebuild();
    ASSERT_EQ(empty->CakeLayers().size(), 1u);
    EXPECT_LT(empty->CakeLayers()[0]->Height(), cake->CakeLayers()[1]->Height());
}

TEST_F(Cutting, LeavesNoSlivers) {
    // One cut is too near the left end and the other is right at the end of the bar. Both are
    // refused, and a refused cut leaves the bar in place.
    EXPECT_FALSE(cutter->Cut(bar, 0.01f));
    EXPECT_FALSE(cutter->Cut(bar, 1));
    player.Wait(0.2f);
    EXPECT_TRUE(bar);
}

TEST_F(Cutting, GoesDownThroughTheBarAndOutOntoTheBoard) {
    player.Wait(1.5f);
    const Ref<SceneObject> knife = cutter->GetKnife()->Owner();
    const Bounds bounds = bar->Visual()->GetComponent<BoxCollider>()->WorldBounds();
    const float back = bounds.Max().z;
    // The handle is given in the knife's own space, so the press finds it wherever the knife lies.
    player.Press(knife->TransformPoint({0.03f, 0.3f, 0}));
    player.MoveTo(Vector3(0, 1.1f, back), 0.3f);
    player.MoveTo(Vector3(0, bounds.Max().y + 0.05f, back), 0.2f);
    // Releasing on the bar cancels the cut.
    player.MoveTo(Vector3(0, bounds.center.y, back), 0.2f);
    player.Release();
    player.Wait(0.3f);
    EXPECT_TRUE(bar);

    player.Press(knife->TransformPoint({0.03f, 0.3f, 0}));
    player.MoveTo(Vector3(0, 1.1f, back), 0.3f);
    player.MoveTo(Vector3(0, bounds.Max().y + 0.05f, back), 0.2f);
    // The same stroke as before, but it ends 0.4 below the underside of the bar before the
    // release. That is what makes it a cut, and the whole bar is then replaced by its pieces.
    player.MoveTo(Vector3(0, bounds.Min().y - 0.4f, back), 0.6f);
    player.Release();
    player.Wait(0.3f);
    EXPECT_FALSE(bar);
}

TEST_F(Cutting, TheKnifeCutsOnlyOnceItIsInHand) {
    player.Wait(1.5f);
    const Ref<KnifeInteractiveObject> knife = cutter->GetKnife()->InteractiveObject();
    const Vector3 handle = knife->Owner()->TransformPoint({0.03f, 0.3f, 0});
    const Bounds bounds = bar->Visual()->GetComponent<BoxCollider>()->WorldBounds();
    player.Press(handle);
    // The finger is over the bar after a single frame and through it a tenth of a second later,
    // before the knife counts as in hand.
    player.MoveTo(Vector3(0, bounds.Max().y + 0.02f, bounds.Max().z), Player::FrameTime);
    player.MoveTo(Vector3(0, bounds.Min().y - 0.4f, bounds.Max().z), 0.1f);
    player.Release();
    EXPECT_TRUE(bar) << "too quick";
    // Presses the point worked out before the stroke, so it finds the handle if the release has
    // put the knife back where it was.
    player.Press(handle);
    EXPECT_TRUE(knife->IsHeld()) << "back at its rest";
    player.Release();
}

TEST_F(Cutting, AKnifeStillInHandWhenTheClockEndsTheStepGoesBackToItsRest) {
    const Ref<KnifeInteractiveObject> knife = cutter->GetKnife()->InteractiveObject();
    const Vector3 rest = knife->Owner()->Position();
    player.Press(knife->Owner()->TransformPoint({0.03f, 0.3f, 0}));
    player.MoveTo(Vector3(0, 0.6f, 0), 0.3f);
    // The knife must really be in hand and ready to cut, or its return to rest would show nothing.
    ASSERT_TRUE(knife->CanCut());
    player.Await("the clock", [&] { return game->CurrentStepIndex() == 1; }, 40);
    player.Await("the next bars", [&] { return game->IsStepSpawned(); });
    // The finger comes up only after the next step's bars are there, so this late release must
    // neither cut nor leave the knife held.
    player.Release();
    player.Wait(0.2f);
    EXPECT_FALSE(knife->IsHeld() || knife->CanCut());
    EXPECT_LT(Length(knife->Owner()->Position() - rest), 1e-3f);
}

TEST_F(Cutting, AMixerFillsByLengthTurnsAtASpoiledPieceAndOverspillsWhenFull) {
    std::vector<Ref<IngredientPart>> pieces;
    cutter->CutEvent.Subscribe(
        {Unowned, [&](Ref<IngredientPart> left, Ref<IngredientPart> right) { pieces = {left, right}; }});
    ASSERT_TRUE(cutter->Cut(bar, 0.7f));
    // Copied out, as the next cut overwrites the pair. The good piece is 0.7 long; the spoiled one
    // is 0.3 long and bad from 0.05 on.
    const auto [good, spoiled] = std::pair(pieces[0], pieces[1]);
    // A quarter of 0.3 is 0.075, so the left piece is bad from 0.05 to 0.075, which is 0.025 of
    // it. The right one is 0.225 long and bad throughout.
    ASSERT_TRUE(cutter->Cut(spoiled, 0.25f));
    const auto [slightlySpoiled, rotten] = std::pair(pieces[0], pieces[1]);
    EXPECT_NEAR(slightlySpoiled->BadPartsLength(), 0.025f, 1e-5f);
    int eww = 0;
    IngredientDistributionEvents::AddBadPartToMixer().Subscribe({Unowned, [&] { ++eww; }});

    const Ref<Mixer> mixer = game->Spawner()->Mixers().at(0);
    ASSERT_NEAR(mixer->RequiredFill(), 0.75f, 1e-5f);
    mixer->EnterDropOffArea();
    EXPECT_TRUE(mixer->IsLidOpen());
    mixer->ConsumeIngredientPart(good);
    mixer->ConsumeIngredientPart(slightlySpoiled);
    EXPECT_FALSE(mixer->HasBadParts()) << "within the grace";
    // 0.7 and 0.075 have gone in where 0.75 is asked for, so the mixer is just over full and
    // begins to overspill.
    EXPECT_NEAR(mixer->FillRatio(), 0.775f / 0.75f, 1e-5f);
    EXPECT_TRUE(mixer->IsOverspilling());
    mixer->ConsumeIngredientPart(rotten);
    EXPECT_TRUE(mixer->HasBadParts());
    EXPECT_EQ(eww, 1);
    // The 0.025 within the grace isn't counted as bad, but its piece does count in the total:
    // 0.225 bad out of 0.7 + 0.075 + 0.225 = 1 that went in. The ratio is to what went in, not to
    // the required 0.75.
    EXPECT_NEAR(mixer->BadPartsRatio(), 0.225f / 1.0f, 1e-5f);
    player.Wait(0.5f);
    EXPECT_TRUE(mixer->IsLidOpen()) << "while it overspills";
    player.Wait(2);
    EXPECT_FALSE(mixer->IsOverspilling() || mixer->IsLidOpen());
    EXPECT_EQ(game->Spawner()->IngredientParts().size(), 1u) << "the other bar";
}

TEST(DistributionResults, AddUpClampedAndAreFoundByLayerAlone) {
    IngredientDistributionOutputResults results;
    results.GetOrAddResult(0)->AlterFillModifier(0.7f);
    results.GetOrAddResult(0)->AlterFillModifier(0.7f);
    results.GetOrAddResult(2)->AlterBadPartsModifier(-0.2f);
    // Two entries from three calls: asking for layer 0 again gives back the same result.
    ASSERT_EQ(results.Results().size(), 2u);
    // 0.7 twice would be 1.4 and is held at 1. The bad parts modifier doesn't go below 0, though a
    // fill modifier may be negative. Looking for layer 1 finds nothing and adds nothing.
    EXPECT_EQ(results.TryGetResult(0)->FillModifier(), 1);
    EXPECT_EQ(results.TryGetResult(2)->BadPartsModifier(), 0);
    EXPECT_FALSE(results.TryGetResult(1));
}

}

}
