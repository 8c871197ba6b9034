/*
 * Plays the model painting game with a simulated player and checks how much paint lands on the
 * parts, what the step records and whether a cake rebuilt from that record looks the same. The
 * fixture plays a whole game in a given style and returns the coverage per part, or just begins
 * one for tests that drive the finger, the slider or the frames themselves. Other tests add
 * content of their own to try out goals, durations and clipboard settings. The step outlives the
 * game in the fixture, so its storage can be read after leaving.
 */
#include "engine/assets/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "framework/ui/windows/WindowID.h"
#include "game/minigames/core/interaction/InteractionController.h"
#include "game/minigames/core/interaction/RaycastHelper.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/sequence/MiniGameSequenceStep.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/core/turntable/LazySusanNoPhysics.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/results/GeneratedDecorationVisual.h"
#include "game/minigames/mixing/outputs/ColorizableRenderer.h"
#include "game/minigames/painting/brushes/ModelPainter.h"
#include "game/minigames/painting/brushes/ModelPainterBrushSelector.h"
#include "game/minigames/painting/brushes/Paintable.h"
#include "game/minigames/painting/modelpainting/ModelPaintingMiniGame.h"
#include "game/minigames/painting/modelpainting/ModelPaintingMiniGameWindow.h"
#include "game/minigames/painting/modelpainting/PaintBrushSequence.h"
#include "game/minigames/painting/stencil/StencilPaintingConfig.h"
#include "game/ui/buttons/SlideButtonContext.h"
#include "tests/support/StepTest.h"

namespace Corvane::Project {
namespace {

// The four components are the shares of the four brush channels, so their sum is the painted share
// of the part.
float Total(Vector4 coverage) {
    return coverage.x + coverage.y + coverage.z + coverage.w;
}

// A channel counts from above 0.04, so that a trace of paint is not taken for a colour in use:
// (0.3, 0.02, 0.05, 0) gives 2.
int ChannelsUsed(Vector4 coverage) {
    int used = 0;
    for (int channel = 0; channel < 4; ++channel) used += coverage[channel] > 0.04f;
    return used;
}

// Holds the game and its step from the latest Begin. A second Begin or Play in the same test
// replaces both, and Storage then reads the newer record.
class ModelPaintingGame : public StepTest {
public:
    Ref<ModelPaintingMiniGame> Begin(const std::string& challenge = "PaintingTest", int stepIndex = 0) {
        game = Start<ModelPaintingMiniGame>(challenge, stepIndex);
        step = game->Step();
        return game;
    }

    /// Plays to the end in a style, and gives the coverage of each painted part.
    std::vector<Vector4> Play(PlayStyle style, const std::string& challenge = "PaintingTest", int stepIndex = 0) {
        Begin(challenge, stepIndex);
        player.style = style;
        // Returns once the bot has played the game in the chosen style; the paint is tallied after
        // that and before the step is left, while the game still has its paintables.
        steps.bots.Play(player, game);
        std::vector<Vector4> coverage;
        // One that was never shown has no target yet, and so no paint.
        for (const auto& paintable : game->Paintables()) {
            const auto target = paintable->PaintTarget();
            // A part without a target still gets an entry of zeros, so the list has one place for
            // each paintable, in the game's order.
            coverage.push_back(target ? target->TallyScore(TextureSize::Texture256x256) : Vector4());
        }
        steps.Leave();
        return coverage;
    }

    // Goes through the step and not the game, and so needs an earlier Begin.
    Ref<ModelPaintingStorage> Storage() const { return step->GetStorage<ModelPaintingStorage>(); }

    Ref<ModelPaintingMiniGame> game;
    Ref<MiniGameSequenceStep> step;
};

}

TEST_F(ModelPaintingGame, ACarefulPlayerCoversTheCakeInEveryColourAndEarnsBothGoals) {
    const auto coverage = Play(PlayStyle::Careful);
    ASSERT_EQ(coverage.size(), 1u);
    EXPECT_GT(Total(coverage[0]), 0.85f);
    EXPECT_EQ(ChannelsUsed(coverage[0]), 4);
    // One hat for each of the two goals.
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 2);
    ASSERT_EQ(Storage()->SerializableData()->generationResults.size(), 1u);
    EXPECT_FALSE(Storage()->SerializableData()->generationResults[0].textureData.data.empty());
}

TEST_F(ModelPaintingGame, AStrokeFromTheTablesRimOntoTheCakePaintsItAndLetsGoOfTheTable) {
    Begin();
    // Until the painter is enabled and the table has stopped turning by itself, a stroke would
    // neither paint nor turn anything by hand.
    ASSERT_TRUE(player.WaitUntil([&] {
        return game->GetModelPainter()->Enabled() && game->CurrentLazySusan() &&
               !game->CurrentLazySusan()->AutoRotate();
    }));
    player.Wait(1.5f);
    // Down the screen from the cake's middle to the first point where the table, not the cake, is under the finger.
    const Vector2 middle = Spot(game->Paintables().at(0)->Owner()).pixels;
    std::optional<Vector2> rim;
    // Probes every 4 pixels for at most 400, and stops at the first point that hits the table and
    // not the cake.
    for (float down = 0; down < 400 && !rim; down += 4) {
        const Vector2 at = middle - Vector2(0, down);
        // The cake is looked for on all layers and the table on the interactive one alone, so a
        // point where the cake covers the table is not taken for the rim.
        const auto cake = RaycastHelper::GetGameObjectUnderCursor(~LayerMask(), at, false);
        const auto table = RaycastHelper::GetGameObjectUnderCursor(LayerMask::Of(InteractiveLayer), at, true);
        if (!(cake && cake->GetComponentInParent<Paintable>()) && table &&
            table->GetComponentInParent<InteractiveObject>())
            rim = at;
    }
    ASSERT_TRUE(rim) << "no rim below the cake";
    std::optional<float> turnAtFirstPaint;
    const Ref<SceneObject> table = game->CurrentLazySusan()->Owner();
    // Keeps the table's angle at the first paint only. Before that the finger may turn the table,
    // and from then on it must not.
    game->GetModelPainter()->OnPaintedEvent.Subscribe({Unowned, [&](float) {
                                                           if (!turnAtFirstPaint) turnAtFirstPaint = table->Euler().y;
                                                       }});
    player.Press(*rim);
    player.MoveTo(middle + Vector2(160, 0), 0.6f);
    const float turnAtEnd = table->Euler().y;
    player.Release();
    ASSERT_TRUE(turnAtFirstPaint) << "the stroke painted nothing";
    // Wraps the difference into -180 to 180 so that passing 360 does no harm: from 359.5 to 0.2 is
    // -359.3, plus 180 wraps to 180.7, and minus 180 leaves 0.7 degrees.
    EXPECT_NEAR(Repeat(turnAtEnd - *turnAtFirstPaint + 180, 360) - 180, 0, 1) << "the table turned under the brush";
    // The idle style plays out the rest, so the game reaches its end before the step is left.
    player.style = PlayStyle::Idle;
    steps.bots.Play(player, game);
    steps.Leave();
}

TEST_F(ModelPaintingGame, ASloppyPlayerSmearsOneColourOverPartOfItAndAnIdleOneLeavesItBare) {
    const auto sloppy = Play(PlayStyle::Sloppy);
    ASSERT_EQ(sloppy.size(), 1u);
    EXPECT_GT(Total(sloppy[0]), 0.02f);
    EXPECT_LT(Total(sloppy[0]), 0.4f);
    // More than a trace but a single channel: the sloppy style doesn't change its brush.
    EXPECT_EQ(ChannelsUsed(sloppy[0]), 1);
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 0);

    // This starts a second game, so the storage read below belongs to the idle player.
    const auto idle = Play(PlayStyle::Idle);
    ASSERT_EQ(idle.size(), 1u);
    EXPECT_EQ(Total(idle[0]), 0);
    // The reveal is rebuilt from the record, which leaves the bare cake as it is.
    const auto& stored = Storage()->SerializableData()->generationResults;
    ASSERT_EQ(stored.size(), 1u);
    // A bare part still gets its entry in the record, but with no texture data.
    EXPECT_TRUE(stored[0].textureData.data.empty());
    const auto cake = Spawn("use: PaintingPlaceholderLayer");
    stored[0].ApplyToGameObject(cake);
    // Without a texture there is nothing to show, so applying the entry adds no visualizer.
    EXPECT_FALSE(cake->GetComponentInChildren<PaintingResultVisualizer>());
}

TEST_F(ModelPaintingGame, AStoredPaintingReadBackFromItsJsonPaintsARebuiltCakeIdentically) {
    Play(PlayStyle::Careful);
    const auto json = Storage()->ToJsonRecord();
    ASSERT_TRUE(json);
    // A fresh storage, so that what it holds can have come from the JSON alone.
    ModelPaintingStorage readBack;
    ASSERT_TRUE(readBack.ParseJsonRecord(*json).IsSuccess());
    const auto& before = Storage()->SerializableData()->generationResults.at(0);
    const auto& after = readBack.SerializableData()->generationResults.at(0);
    EXPECT_EQ(after.targetGuid, before.targetGuid);
    EXPECT_EQ(after.color2, before.color2);

    // Spawns a new cake on each call, so the two paintings can't end up on the same renderer.
    const auto rebuild = [&](const ModelPaintingResultData& painting) {
        const auto cake = Spawn("use: PaintingPlaceholderLayer");
        painting.ApplyToGameObject(cake);
        return cake->GetComponentInChildren<PaintingResultVisualizer>()->GetComponent<Renderer>();
    };
    const Image original = rebuild(before)->properties.GetTexture("_SplatTex")->ToImage();
    const Image rebuilt = rebuild(after)->properties.GetTexture("_SplatTex")->ToImage();
    EXPECT_EQ(rebuilt.Size(), Vector2Int(128));
    EXPECT_TRUE(std::ranges::equal(rebuilt.Pixels(), original.Pixels()));
    // Two blank textures would also be equal, so more than 1000 of the 128 x 128 = 16384 texels
    // must be strongly red.
    EXPECT_GT(std::ranges::count_if(rebuilt.Pixels(), [](Color32 texel) { return texel.r > 128; }), 1000);
}

TEST_F(ModelPaintingGame, ItsWindowShownWithAnotherContextSaysSoAndStaysUnbound) {
    Begin();
    // Expects exactly one message and matches its beginning, as the rest depends on the context
    // that was passed.
    EXPECT_THAT(ShowWithAnotherContext<ModelPaintingMiniGameWindow>(WindowID::MiniGameModelPainting(), game),
                testing::ElementsAre(testing::StartsWith("Expected a ModelPaintingUIData structure in the context for "
                                                         "opening the ModelPainting minigame window, but received ")));
}

TEST_F(ModelPaintingGame, ItsRecordIsTheBareListAndOneOfTheOlderObjectFormStillReads) {
    // Gives "none" when the storage makes no record at all, which keeps that case apart from the
    // empty list "[]".
    const auto written = [](std::vector<ModelPaintingResultData> paintings) {
        StencilPaintingStorage storage;
        storage.SetResults(std::move(paintings));
        return storage.ToJsonRecord().value_or("none");
    };
    EXPECT_EQ(written({}), "[]") << "the record of a player who did nothing";
    ModelPaintingResultData painting;
    painting.targetGuid = "b1f0";
    painting.color2 = Color(1, 0, 0, 1);
    const std::string list = written({painting});
    EXPECT_EQ(list.front(), '[');

    struct Case {
        const char* name;
        std::string json;
        size_t paintings;
    };
    // The first case reads back what was just written; the others wrap the list in an object, and
    // one of them leaves out the fields it doesn't need.
    const Case cases[] = {
        {"as written", list, 1},
        {"older form", R"({"generationResults":[{"targetGuid":"b1f0","color2":{"r":1,"g":0,"b":0,"a":1}}]})", 1},
        {"older form, no painting", R"({"generationResults":[]})", 0},
    };
    for (const Case& one : cases) {
        // Both kinds of storage have to read both forms.
        for (const bool stencil : {false, true}) {
            const auto storage =
                stencil ? std::make_shared<StencilPaintingStorage>() : std::make_shared<ModelPaintingStorage>();
            ASSERT_TRUE(storage->ParseJsonRecord(one.json).IsSuccess()) << one.name;
            const auto& read = storage->SerializableData()->generationResults;
            ASSERT_EQ(read.size(), one.paintings) << one.name;
            // With no painting there is no first entry to look at.
            if (one.paintings == 0) continue;
            EXPECT_EQ(read[0].targetGuid, "b1f0") << one.name;
            EXPECT_EQ(read[0].color2, Color(1, 0, 0, 1)) << one.name;
        }
    }
}

// Ends each side with the slider as soon as it is ready, and notes the step, the side, the table
// and the progress on the way.
TEST_F(ModelPaintingGame, TimedSidesTurnTheTableToEachQuarterAndEachStepComesInOnATableOfItsOwn) {
    Begin("ModelPaintingSides");
    EXPECT_EQ(game->ValidStepConfigs().size(), 2u);
    std::vector<std::pair<int, int>> sides;
    std::vector<Ref<SceneObject>> tables;
    std::vector<int> progress;
    // Taken by reference, so that the events reach the context the game itself listens to.
    auto& slider = game->UIContext()->slideButtonContext;
    while (!game->IsFinished()) {
        player.Frame();
        // Between two steps, or before the first side is set up, the indices and the table don't
        // describe a side that can be judged.
        if (game->IsAdvancingStep() || !game->IsInSubSteps()) continue;
        const std::pair side(game->CurrentStepIndex(), game->SubStepIndex());
        // The same side can last more than one frame after the slider was sent, and must be noted
        // and finished once.
        if (!sides.empty() && sides.back() == side) continue;
        sides.push_back(side);
        if (std::ranges::count(tables, game->CurrentLazySusanObject()) == 0)
            tables.push_back(game->CurrentLazySusanObject());
        progress.push_back(game->CurrentProgress());
        // Side 2 should stand at 180 degrees. Adding 1 before the wrap and taking it off after
        // keeps an angle just short of a full turn near zero: 359.8 becomes -0.2.
        EXPECT_NEAR(Repeat(game->CurrentLazySusan()->Owner()->Euler().y + 1, 360) - 1, 90.0f * float(side.second), 0.5f)
            << side.first << " " << side.second;
        EXPECT_TRUE(game->CurrentLazySusan()->AutoRotate()) << "the finger can't turn it";
        slider.DispatchSliderStopInteractEvent(true);
    }
    EXPECT_EQ(sides,
              (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}));
    // Progress counts finished steps, so it stays at 0 through the first cake's sides and at 1
    // through the second's.
    EXPECT_EQ(progress, (std::vector{0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(tables.size(), 2u);
    EXPECT_EQ(game->CurrentProgress(), 2);
    steps.Leave();
    // One painting per step, although each was painted from four sides.
    EXPECT_EQ(Storage()->SerializableData()->generationResults.size(), 2u);
}

TEST_F(ModelPaintingGame, StoppingDuringAStepChangeStopsItsSetUp) {
    Begin("ModelPaintingSides");
    player.Wait(0.5f);
    // The fourth slide ends the first step, so the loop leaves the game in the middle of its
    // change to the second.
    for (int side = 0; side < 4; ++side) {
        ASSERT_TRUE(player.WaitUntil([&] { return !game->IsAdvancingStep(); }));
        game->UIContext()->slideButtonContext.DispatchSliderStopInteractEvent(true);
    }
    ASSERT_TRUE(game->IsAdvancingStep()) << "the next cake is on its way";
    game->StopMiniGame();
    EXPECT_FALSE(game->IsAdvancingStep());
    // Gives a set-up that was still running the time to show itself. The index is already 1
    // because the change had begun before the stop.
    Seconds(2);
    EXPECT_EQ(game->CurrentStepIndex(), 1) << "the set-up went no further";
}

TEST_F(ModelPaintingGame, WithNothingToPaintItFinishesOnceStartedAndStoresNoPainting) {
    // The sequence has the painting step alone, with no earlier step to make the parts it is meant
    // to paint.
    AddContent(R"(
Enum NothingToPaint:
  base: MiniGameSequenceConfigs
  items:
    ClassicSequenceConfig NothingToPaint:
      cakeConfig: PaintingTest
      steps: [{config: ModelPaintingSides, referenceGuid: paint, baseGameDuration: 64}]
)");
    // Loads and starts separately, so that the test is subscribed before the game can finish.
    steps.Begin(FindChallenge("NothingToPaint"));
    const auto started = steps.Load().As<ModelPaintingMiniGame>();
    ASSERT_TRUE(started);
    bool finished = false;
    started->Finished.Subscribe({Unowned, [&] { finished = true; }});
    steps.Start();
    // Exactly this error and no other is expected from the start.
    EXPECT_EQ(TakeErrors(),
              std::vector<std::string>{
                  "Model Painting : No valid steps were found. Ensure that at least one paint target is provided!"});
    player.WaitUntil([&] { return finished; });
    EXPECT_TRUE(finished);
    EXPECT_TRUE(started->IsFinished());
    // Fetched before leaving, as this test uses its own game and the fixture's step is not set.
    const auto storage = started->Step()->GetStorage<ModelPaintingStorage>();
    steps.Leave();
    // The record exists and is empty, which is not the same as having none.
    ASSERT_TRUE(storage->SerializableData());
    EXPECT_TRUE(storage->SerializableData()->generationResults.empty());
}

TEST_F(ModelPaintingGame, TheBrushShowColoursTheCakeAtEachSplashAndOnlyMixedColoursAreOffered) {
    Begin("PaintingColorsTest", 1);
    // The sponge and the filling are two colour properties of one renderer, so both are watched
    // there.
    const auto sponge = Scenes::FindComponents<ColorizableRenderer>().at(0)->ColorizationTarget();
    const auto cakeColor = [&] { return sponge->properties.GetColor("_CakeColor"); };
    const auto fillingColor = [&] { return sponge->properties.GetColor("_OverlayColor1"); };
    const Color bare = cakeColor();
    std::vector<int> brushes, cakeChanges, fillingChanges;
    Color cake = bare, filling = fillingColor();
    // Samples the scene frame by frame; the lists hold frame numbers, which makes the delays
    // between them measurable.
    for (int frame = 0; frame < 200; ++frame) {
        player.Frame();
        brushes.push_back(int(Scenes::FindComponents<PaintBrushEffect>().size()));
        // The exchange stores this frame's colour and returns the last one, so a change is noted
        // in the one frame where it happens. A gradual fade would give many entries and fail the
        // size check below.
        if (std::exchange(cake, cakeColor()) != cake) cakeChanges.push_back(frame);
        if (std::exchange(filling, fillingColor()) != filling) fillingChanges.push_back(frame);
    }
    // Plum, butter and berry were mixed; the sponge takes the first and the filling the second, so two brushes come.
    EXPECT_EQ(std::ranges::max(brushes), 2);
    ASSERT_EQ(cakeChanges.size(), 1u);
    ASSERT_EQ(fillingChanges.size(), 1u);
    // The index of the first frame with one brush in view is the moment that brush appeared; the
    // second brush is found the same way.
    const int firstBrush = int(std::ranges::find(brushes, 1) - brushes.begin());
    const int secondBrush = int(std::ranges::find(brushes, 2) - brushes.begin());
    // Turns the frames between the brush and the colour change into seconds, with 0.07 to spare
    // either way.
    EXPECT_NEAR(float(cakeChanges[0] - firstBrush) * Player::FrameTime, 0.62f, 0.07f) << "at the splash";
    EXPECT_NEAR(float(fillingChanges[0] - secondBrush) * Player::FrameTime, 0.62f, 0.07f);
    EXPECT_NE(cakeColor(), bare);

    std::vector<int> offered;
    for (const auto& pot : Scenes::FindComponents<ModelPainterBrushSelector>())
        offered.push_back(int(pot->BrushChannel()));
    // Sorted because the order in which the pots are found doesn't matter here.
    std::ranges::sort(offered);
    EXPECT_EQ(offered, (std::vector{0, 1, 2})) << "nothing was mixed for the fourth, which is hidden too";
}

TEST_F(ModelPaintingGame, ARebuiltLayerIsPaintedAsItWasThroughItsRecordsJson) {
    const auto coverage = Play(PlayStyle::Careful, "PaintingLayersTest", 1);
    ASSERT_GT(coverage.size(), 1u) << "every layer that the batter game made";
    // One layer is painted well and the rest have exactly zero, so no layer is left half painted.
    EXPECT_EQ(std::ranges::count_if(coverage, [](Vector4 each) { return Total(each) > 0.8f; }), 1);
    EXPECT_EQ(std::ranges::count_if(coverage, [](Vector4 each) { return Total(each) == 0; }), std::ssize(coverage) - 1)
        << "the step's one layer was painted, and the others were put away";

    const auto json = Storage()->ToJsonRecord();
    ASSERT_TRUE(json);
    // Reads the record back into the same storage, so the rebuild below works from the JSON and
    // not from what the game left in memory.
    ASSERT_TRUE(Storage()->ParseJsonRecord(*json).IsSuccess());
    // As the reveal does: the layers again from the batter game's record, then the paint from this one.
    const Ref<MiniGameSequenceStep> mixing = Session()->GetStep(0);
    const auto results = std::make_shared<SequenceGenerationResults>("Rebuilt");
    mixing->DataStorage()->GenerateResults(mixing, results);
    Storage()->GenerateResults(step, results);
    // Includes inactive objects, so that a painting on a hidden layer would be counted too.
    const auto painted =
        results->GetResultsForStep(mixing).at(0)->GetComponentsInChildren<PaintingResultVisualizer>(Inactive::Include);
    ASSERT_EQ(painted.size(), 1u) << "only the painted layer has a painting";
    const auto texture = painted[0]->GetComponentInChildren<Renderer>()->properties.GetTexture("_SplatTex");
    ASSERT_TRUE(texture);
    const auto stored = Image::Decode(Storage()->SerializableData()->generationResults.at(0).textureData.data, 4096);
    ASSERT_TRUE(stored);
    // Compared with the stored image texel by texel: the rebuilt paint has to be the recorded one
    // and not merely similar.
    EXPECT_TRUE(std::ranges::equal(texture->ToImage().Pixels(), stored->Pixels()));
}

// Follows one jar from the painting step into the next: painted, recorded under its id, made
// again, and then copied as a decoration.
TEST_F(ModelPaintingGame, APaintedJarIsWornPaintAndAllByTheDecorationThatALaterStepMakes) {
    const auto coverage = Play(PlayStyle::Careful, "LaCatrina", 2);
    ASSERT_EQ(coverage.size(), 2u) << "the skirt, and the jar that the step's generator made";
    for (const Vector4 each : coverage) EXPECT_EQ(ChannelsUsed(each), 3);

    // As the flicking step sees it: the painting step rebuilt, its jar made again and painted from the record.
    const Ref<MiniGameSequenceStep> flicking = Session()->GetStep(3);
    const auto results = Session()->GenerateReferenceResultsForMiniGame(flicking, false);
    const auto visuals = MiniGameStepUtilities::GetComponentsInChildren<IGeneratedDecorationVisual>(flicking, results);
    // Finds the jar by its config among the visuals that the rebuilt steps offer.
    const auto jar = FindGeneratedVisual(visuals, Assets::Load<DecorationConfig>("PaintedJar"));
    ASSERT_TRUE(jar);
    // The painting is looked up by the jar's own id, so this also checks that the rebuilt jar has
    // the id it was recorded under.
    const auto painting = std::ranges::find(Storage()->SerializableData()->generationResults, jar->GetGuid(),
                                            &ModelPaintingResultData::targetGuid);
    ASSERT_NE(painting, Storage()->SerializableData()->generationResults.end()) << "the record names the jar";
    const auto stored = Image::Decode(painting->textureData.data, 4096);
    ASSERT_TRUE(stored);

    // The original is switched off first, so that an active copy shows the copying itself switches
    // it on.
    jar->GetSceneObject()->SetActive(false);
    const Ref<SceneObject> copy = jar->InstantiateCopy();
    EXPECT_TRUE(copy->ActiveSelf());
    const auto worn = copy->GetComponent<IGeneratedDecorationVisual>();
    EXPECT_EQ(worn->GetGuid(), jar->GetGuid());
    EXPECT_EQ(worn->GetReferenceId(), jar->GetReferenceId());
    EXPECT_EQ(worn->TargetDecorationConfig(), jar->TargetDecorationConfig());
    // The paint lies on the jar's body, a child, and shows there on the copy.
    const auto shown = copy->GetComponentInChildren<PaintingResultVisualizer>();
    ASSERT_TRUE(shown);
    EXPECT_NE(shown->Owner(), copy);
    const auto texture = shown->GetComponentInChildren<Renderer>()->properties.GetTexture("_SplatTex");
    ASSERT_TRUE(texture);
    // The copy's texture is held against the record, not against the original jar.
    EXPECT_TRUE(std::ranges::equal(texture->ToImage().Pixels(), stored->Pixels()));
}

TEST_F(ModelPaintingGame, ItsTimeCountsTheStepsWhosePartsWereMadeEachRoundedToTheEvenSecond) {
    // ThreeSteps is made once for each kind, as ThreeStepsManual and ThreeStepsTimer, with the
    // same four steps.
    AddContent(R"(
Enum PaintingDurations:
  base: MiniGameConfigs
  items:
    ModelPaintingMiniGameConfig HalfPast2: {use: ModelPaintingGame, stepConfig: {stepDuration: 2.5}}
    ModelPaintingMiniGameConfig HalfPast3: {use: ModelPaintingGame, stepConfig: {stepDuration: 3.5}}
    ModelPaintingMiniGameConfig ThreeSteps$kind:
      each: {kind: [Manual, Timer]}
      use: ModelPaintingGame
      rotateBehaviour: $kind
      useMultiStep: true
      multiStepConfig:
        stepConfigs:
          - {targetIds: [Mariachi_CakeBase_0], stepDuration: 2.5}
          - {targetIds: [Painting_TestTop, Mariachi_CakeBase_0], stepDuration: 2.5}
          - {targetIds: [Painting_TestTop], stepDuration: 7}
          - {stepDuration: 9}
)");
    // The batter game's layers, rebuilt from its record as they are before the painting step is loaded.
    steps.Begin(FindChallenge("PaintingLayersTest"));
    // Passes the batter game without playing it by hand; the layers are then generated from its
    // stored data.
    steps.Skip();
    const Ref<MiniGameSequenceStep> mixing = Session()->GetStep(0), painting = Session()->GetStep(1);
    const auto made = std::make_shared<SequenceGenerationResults>("Rebuilt");
    mixing->DataStorage()->GenerateResults(mixing, made);
    // Gives the counted duration together with the config's own maximum time, or -1 if it has
    // none. An unknown name throws, so a misspelling can't pass as a result.
    const auto duration = [&](const std::string& name) {
        for (const auto& config : Assets::LoadAll<MiniGameConfigBase>()) {
            if (config->Name() != name) continue;
            const Duration total = ModelPaintingMiniGameConfigUtilities::GetModelPaintingMiniGameDuration(
                made, painting, Duration::FromSeconds(99), *config.As<ModelPaintingMiniGameConfig>());
            return std::pair(total.Seconds(), config.As<ModelPaintingMiniGameConfig>()->MaximumGameTime().value_or(-1));
        }
        throw Error("no {}", name);
    };
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, while the maximum stays
    // unrounded.
    EXPECT_EQ(duration("HalfPast2"), std::pair(2.0, 2.5f));
    EXPECT_EQ(duration("HalfPast3"), std::pair(4.0, 3.5f));
    // A step counts when one of its parts was made, and one without parts counts nothing.
    EXPECT_EQ(duration("ThreeStepsManual"), std::pair(4.0, 21.0f));
    // The same two steps count, but by their sides: 2 x 4 x 10 = 80. The maximum doesn't change
    // with the kind.
    EXPECT_EQ(duration("ThreeStepsTimer"), std::pair(80.0, 21.0f)) << "four sides of ten seconds for each";
}

TEST_F(ModelPaintingGame, APartThatWasNeverShownIsJudgedBareAndOneNotSculptedHasNoShape) {
    // The first goal wants one part with almost no paint. The second accepts a score of zero or
    // more, so it can fail only for want of a part with that shape.
    AddContent(R"(
Enum BarePaintingGoals:
  base: BakingGoalConfigs
  items:
    ModelPaintingPercentageBakingGoalConfig Painting_OneLeftBare:
      chefHatsToAward: 1
      shapeConfigs: [{brush: 15, condition: LessOrEqual, targetScore: 0.01}]
      targetProgressCondition: GreaterOrEqual
      targetProgress: 1
    ModelPaintingPercentageBakingGoalConfig Painting_OneSumo:
      chefHatsToAward: 1
      shapeConfigs: [{shape: Sumo_Wrestler_1, brush: 15, condition: GreaterOrEqual, targetScore: 0}]
      targetProgressCondition: GreaterOrEqual
      targetProgress: 1
Enum BarePainting:
  base: MiniGameSequenceConfigs
  items:
    ClassicSequenceConfig BareLayers:
      cakeConfig: PaintingTest
      steps:
        - {config: Mixing_Mariachi, referenceGuid: mix, baseGameDuration: 60}
        - {config: ModelPainting_LayersTest, referenceGuid: paint, references: [mix], baseGameDuration: 60}
      bakingGoalConfigs: [Painting_OneLeftBare, Painting_OneSumo]
)");
    const auto coverage = Play(PlayStyle::Careful, "BareLayers", 1);
    ASSERT_GT(coverage.size(), 1u);
    // Parts that were not shown come back as zeros from Play, which is how they are counted here.
    EXPECT_EQ(std::ranges::count(coverage, Vector4()), std::ssize(coverage) - 1) << "only one layer was painted";
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 1)
        << "the layers that were put away count as bare, and none of them was sculpted as a wrestler";
}

TEST_F(ModelPaintingGame, AClipboardOfTextMakesEveryStepOfItsConfigATextReferenceOnceLoaded) {
    // The three configs differ in where their steps come from: a list of its own, an override that
    // replaces the base's steps, and an override that gives a step without switching the
    // replacement on.
    AddContent(R"(
Enum TextedPainting:
  base: MiniGameConfigs
  items:
    ModelPaintingMiniGameConfig Painting_Texted:
      use: ModelPaintingGame
      clipboardBehaviour: TextOverride
      useMultiStep: true
      multiStepConfig: {stepConfigs: [{stepDuration: 5}, {stepDuration: 5}]}
    ModelPaintingConfigOverride Painting_TextedSteps:
      baseConfig: ModelPainting
      overrideClipboardBehaviour: true
      clipboardBehaviour: TextOverride
      overrideSteps: true
      stepConfig: {stepDuration: 5}
    ModelPaintingConfigOverride Painting_TextedOnly:
      baseConfig: ModelPainting
      overrideClipboardBehaviour: true
      clipboardBehaviour: TextOverride
      stepConfig: {stepDuration: 5}
)");
    // Looks through the loaded configs by name and throws if there is none, so the casts below
    // start from a real config.
    const auto find = [](const std::string& name) {
        for (const auto& config : Assets::LoadAll<MiniGameConfigBase>()) {
            if (config->Name() == name) return config;
        }
        throw Error("no {}", name);
    };
    const auto texted = find("Painting_Texted").As<ModelPaintingMiniGameConfig>();
    for (const auto& step : texted->MultiStepConfig().StepConfigs()) EXPECT_TRUE(step.useTextReference);
    // The single step is changed as well, although this config plays its list.
    EXPECT_TRUE(texted->StepConfig().useTextReference);

    const auto steps = find("Painting_TextedSteps").As<ModelPaintingConfigOverride>();
    EXPECT_TRUE(steps->StepConfig().useTextReference);
    // With its steps overridden, the config shows the single step and hides the list, as that is
    // the one it plays.
    EXPECT_TRUE(steps->ShowsStepConfig());
    EXPECT_FALSE(steps->ShowsMultiStepConfig());
    // Without its own steps it plays the base config's, which show the model.
    const auto only = find("Painting_TextedOnly").As<ModelPaintingConfigOverride>();
    // The text setting is on here too, but it doesn't reach steps that belong to the base config.
    EXPECT_FALSE(only->StepConfig().useTextReference);
    EXPECT_FALSE(only->ShowsStepConfig());
}

}
