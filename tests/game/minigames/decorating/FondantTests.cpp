/*
 * Checks fondant cutting from the grid up to the whole game. Strokes lower the red of a sheet's
 * pixels, labelling splits what still stands into islands, and a pass after the stroke drops the
 * loose ones; the finished sheets are stored as records that can rebuild a texture on a cake's
 * slot. The labelling tests use drawn grids, the Sheet tests one surface without a game, and the
 * FondantGame tests play the mini-game with bots or a scripted finger. Throughout, a pixel stands
 * while its red is above 126, and kept counts are compared with counts made afresh from the
 * pixels.
 */
#include "engine/particles/ParticleSystem.h"
#include "framework/core/json/JsonWrapper.h"
#include "game/minigames/core/references/Identifiable.h"
#include "game/minigames/core/storage/SequenceGenerationResults.h"
#include "game/minigames/decorating/fondant/FondantDecorationMiniGame.h"
#include "game/minigames/painting/cutting/ShapeCuttingSlots.h"
#include "tests/support/EngineTest.h"
#include "tests/support/StepTest.h"

using namespace Corvane::Project;

namespace {

// The sheet and its islands

/// A grid written as rows of '#' and '.', the first row at the top.
struct Drawing final : ICCLProvider {
    explicit Drawing(std::vector<std::string> rows) : rows(std::move(rows)) {}
    // An empty drawing has no first row to measure, so its width is 0. Otherwise the first row
    // speaks for all, and the rows must be equally long.
    int GridWidth() const override { return rows.empty() ? 0 : int(rows[0].size()); }
    int GridHeight() const override { return int(rows.size()); }
    // Row first, then column, without a bounds check: callers have to stay within the width and
    // height.
    bool GetGridValue(int x, int y) const override { return rows[size_t(y)][size_t(x)] == '#'; }
    std::vector<std::string> rows;
};

TEST(Labelling, IslandsTouchByCornersAndComeInTheOrderOfTheirFirstCell) {
    struct Case {
        std::vector<std::string> rows;
        std::vector<size_t> sizes;
    };
    // Sizes are listed by each island's first cell, reading row by row. In the last case the lone
    // cell at the top right comes first, then the pair on the left, then the cell at the bottom
    // right: 1, 2, 1. Two cells that touch only by a corner make one island of 2.
    const std::vector<Case> cases{
        {{}, {}},
        {{"...", "..."}, {}},
        {{"#"}, {1}},
        {{"#.", ".#"}, {2}},
        {{"#.#"}, {1, 1}},
        // Three labels, and a last join of a tree whose root is not the label met.
        {{"#.#.##", "###..#", "######"}, {14}},
        {{"..#", "#..", "#.#"}, {1, 2, 1}},
    };
    for (const Case& test : cases) {
        Drawing grid(test.rows);
        const CCL::Islands islands = CCL(grid).Find();
        std::vector<size_t> sizes;
        // Islands are looked up by key, not by position, and only the list of keys carries their
        // order. The first key is 1, as the full square below shows.
        for (const int key : islands.keys) sizes.push_back(islands[key].size());
        EXPECT_EQ(sizes, test.sizes) << testing::PrintToString(test.rows);
    }
    Drawing full({"##", "##"});
    const CCL::Islands one = CCL(full).Find();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.keys[0], 1);
    EXPECT_EQ(one[1], (CCL::Island{{0, 0}, {1, 0}, {0, 1}, {1, 1}})) << "in row order";
}

struct Sheet : EngineTest {
    // The surface is set up from the config before the step starts on it. With the default config
    // the island rules are off, so a test that wants pieces to fall has to pass its own.
    Ref<ShapeCuttingDrawAreaMesh> Make(const std::string& behaviour, ShapeCuttingConfig config = {}) {
        const auto area = Spawn("ShapeCuttingDrawAreaMesh: {drawBehaviour: " + behaviour + "}")
                              ->GetComponent<ShapeCuttingDrawAreaMesh>();
        area->InitializeSurface(config);
        area->InitializeStep({}, nullptr);
        return area;
    }

    // Recounts from the pixels, so that the tests can catch VisiblePixelCount drifting away from
    // what the sheet really holds.
    static int Standing(const ShapeCuttingDrawAreaBase& area) {
        return int(std::ranges::count_if(area.Pixels(), [](Color32 pixel) { return pixel.r > 126; }));
    }
    // Pixels lie row by row: on a sheet 256 wide, x = 3, y = 2 is index 3 + 2 * 256 = 515. Nothing
    // checks the range.
    static uint8_t Red(const ShapeCuttingDrawAreaBase& area, int x, int y) {
        return area.Pixels()[size_t(x + y * area.GridWidth())].r;
    }
};

TEST_F(Sheet, TheBrushCutsFullyInsideItsFadeAndOnlyCountsPixelsThatStopStanding) {
    const auto area = Make("Standard");
    EXPECT_EQ(area->VisiblePixelCount(), 256 * 256);
    // A stroke that starts and ends at one point is a single dab of the brush.
    const int cut = area->DrawBrush({100, 100}, {100, 100});
    // Pixels nearer than 4.67 stop standing: a disc of 69 on this grid.
    EXPECT_EQ(cut, 69);
    EXPECT_EQ(area->VisiblePixelCount(), 256 * 256 - cut);
    EXPECT_EQ(Standing(*area), area->VisiblePixelCount());
    // Cutting is full up to 3.85 and fades out at 5.5; the limit of 4.67 is about the middle of
    // the two, where red passes the half. This pixel is 3 away, the next one 6.
    EXPECT_EQ(Red(*area, 103, 100), 0) << "within 3.85";
    EXPECT_EQ(Red(*area, 106, 100), 255) << "beyond 5.5 stays";
    // At a distance of 4 the pixel is inside the fade: some red is left, but too little to stand,
    // so it counts as cut.
    const uint8_t rim = Red(*area, 100, 104);
    EXPECT_GT(rim, 0);
    EXPECT_LT(rim, 127);
    // The result is the number of pixels that this stroke took, not the size of the brush, so the
    // same dab again gives 0.
    EXPECT_EQ(area->DrawBrush({100, 100}, {100, 100}), 0) << "nothing more stops standing";
    EXPECT_EQ(Red(*area, 100, 104), rim) << "red never rises";
    // A look-up that found no texture coordinates is a miss, not a stroke from infinity across every pixel.
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(area->DrawBrush({-infinity, -infinity}, {50, 50}), 0);
    EXPECT_EQ(area->DrawBrush({50, 50}, {std::nanf(""), 50}), 0);
    // The finite end of both strokes was (50, 50), so a stroke that was cut short instead of
    // ignored would show here.
    EXPECT_EQ(Red(*area, 50, 50), 255);
    EXPECT_EQ(Standing(*area), area->VisiblePixelCount());
}

TEST_F(Sheet, AStrokeAcrossTheSeamCutsBothSidesAndNotTheWholeSheet) {
    for (const std::string behaviour : {"RepeatXCoordinates", "Standard"}) {
        const auto area = Make(behaviour);
        // On a repeating sheet x = 259 is 259 - 256 = 3, so the stroke should run on over columns
        // 0 to 3 of the other side. Wrapping the end point alone would instead draw a line from
        // 250 back to 3, right through the middle.
        area->DrawBrush({250, 128}, {259, 128});
        const bool wraps = behaviour == "RepeatXCoordinates";
        EXPECT_EQ(Red(*area, 255, 128), 0) << behaviour;
        EXPECT_EQ(Red(*area, 2, 128), wraps ? 0 : 255) << behaviour << ": past the seam is the other side";
        EXPECT_EQ(Red(*area, 128, 128), 255) << behaviour << ": not across the sheet";
        EXPECT_EQ(Standing(*area), area->VisiblePixelCount()) << behaviour;
    }
}

TEST_F(Sheet, LooseIslandsFallAwayAndTheLargestAlwaysStays) {
    ShapeCuttingConfig config;
    config.useEdgeIslandDeletion = true;
    const auto area = Make("Standard", config);
    // A line across the sheet leaves a strip above that lies on three edges.
    area->DrawBrush({-10, 200}, {266, 200});
    // The stroke takes rows 196 to 204, those less than 4.67 from its middle. That leaves 196 rows
    // below it and 51 above, all 256 wide.
    const CCL::Islands islands = area->GetCCL().Find();
    ASSERT_EQ(islands.size(), 2u);
    const auto scores = area->ScoreIslands(islands);
    EXPECT_EQ(scores[0].pixelCount, 256 * 196);
    // Both pieces are over the edge limit, so going by that score alone would delete the whole
    // sheet.
    EXPECT_GT(scores[1].edgeTouchFraction, 0.3f);
    EXPECT_GT(scores[0].edgeTouchFraction, 0.3f) << "both qualify, so the larger stays";
    const float erasedBefore = area->ErasedPixelCount();
    EXPECT_TRUE(area->UpdateCuttingAlgorithm(false));
    // Dropping a piece clears the red of its pixels and lowers the visible count, but it doesn't
    // add to ErasedPixelCount, which is left as the brush made it.
    EXPECT_EQ(area->VisiblePixelCount(), 256 * 196);
    EXPECT_EQ(Standing(*area), area->VisiblePixelCount());
    EXPECT_EQ(Red(*area, 128, 240), 0);
    EXPECT_EQ(area->ErasedPixelCount(), erasedBefore);
    // The last piece stays even when the pass is forced.
    EXPECT_FALSE(area->UpdateCuttingAlgorithm(true)) << "one island is left";

    const auto off = Make("Standard");
    off->DrawBrush({-10, 200}, {266, 200});
    EXPECT_FALSE(off->UpdateCuttingAlgorithm(true)) << "forcing doesn't switch the rules on";
}

TEST_F(Sheet, AnIslandPassAfterAStrokeFindsWhatLabellingTheWholeSheetFinds) {
    // Strokes that split, shave, trim to nothing and cross the seam, each followed by a pass; one sheet labels only
    // round its strokes, the other the whole sheet every time.
    struct Case {
        bool small, edge;
        float edgeCutFraction;
    };
    // The cases switch the two rules on separately and together, and move the edge limit both ways
    // from 0.3.
    for (const Case test :
         {Case{true, true, 0.3f}, Case{false, true, 0.6f}, Case{false, true, 0.15f}, Case{true, false, 0.3f}}) {
        ShapeCuttingConfig config;
        config.useSmallIslandDeletion = test.small;
        config.useEdgeIslandDeletion = test.edge;
        config.edgeCutFraction = test.edgeCutFraction;
        config.areaDeletionFraction = 0.02f;
        // The fixed seed makes a failing stroke number come back on the next run. It is set once
        // per case, so the second behaviour carries on the sequence instead of repeating the first
        // one's strokes.
        Random random(7);
        for (const std::string behaviour : {"Standard", "RepeatXCoordinates"}) {
            const std::string name = behaviour + " " + testing::PrintToString(test.edgeCutFraction);
            const auto local = Make(behaviour, config), whole = Make(behaviour, config);
            int fell = 0;
            for (int stroke = 0; stroke < 300; ++stroke) {
                // Starting up to 20 pixels outside lets strokes enter over the edge. Every fifth
                // one runs up to 300 pixels sideways, more than the sheet's width, and the others
                // are short nibbles.
                const Vector2 from(random.Range(-20.0f, 276.0f), random.Range(-20.0f, 276.0f));
                const Vector2 to =
                    from + (stroke % 5 == 0 ? Vector2(random.Range(-300.0f, 300.0f), random.Range(-20.0f, 20.0f))
                                            : Vector2(random.Range(-12.0f, 12.0f), random.Range(-12.0f, 12.0f)));
                local->DrawBrush(from, to);
                whole->DrawBrush(from, to);
                // This has to come between the stroke and the pass: without remembered islands the
                // pass labels the whole sheet, while the other sheet goes on from what it knew.
                whole->ForgetIslands();
                const bool force = stroke % 7 == 0, localFell = local->UpdateCuttingAlgorithm(force);
                ASSERT_EQ(localFell, whole->UpdateCuttingAlgorithm(force)) << name << " stroke " << stroke;
                ASSERT_EQ(local->VisiblePixelCount(), whole->VisiblePixelCount()) << name << " stroke " << stroke;
                fell += localFell;
                // Once fewer than 10240 of the 65536 pixels stand, the two sheets are compared
                // pixel by pixel and both start afresh, so later strokes still have something to
                // cut. Until then only the results and counts are compared.
                if (local->VisiblePixelCount() < 256 * 40) {
                    ASSERT_TRUE(std::ranges::equal(local->Pixels(), whole->Pixels(),
                                                   [](Color32 a, Color32 b) { return a.r == b.r; }));
                    local->ResetSurface();
                    whole->ResetSurface();
                }
            }
            // Without this the comparison could pass on strokes that never loosened anything.
            EXPECT_GT(fell, 5) << name << ": the strokes set islands loose";
        }
    }
}

TEST_F(Sheet, APreCutLeavesOnlyTheInnerPiece) {
    ShapeCuttingConfig config;
    config.useSmallIslandDeletion = true;
    config.useEdgeIslandDeletion = true;
    const auto area = Make("Standard", config);
    // The rectangle is given in fractions of the sheet: from a quarter to three quarters, or about
    // pixels 64 to 192 each way. So (10, 10) lies outside it and (128, 128) inside.
    area->PreCut({0.25f, 0.25f, 0.5f, 0.5f});
    // What a pre-cut removes isn't counted as erased, so a player starts from 0.
    EXPECT_EQ(area->ErasedPixelCount(), 0);
    EXPECT_EQ(Red(*area, 10, 10), 0);
    EXPECT_EQ(Red(*area, 128, 128), 255);
    EXPECT_EQ(area->GetCCL().Find().size(), 1u);
    EXPECT_EQ(Standing(*area), area->VisiblePixelCount());
}

TEST_F(Sheet, ARecordRebuildsTheSheetAndOneThatDoesntMatchItsSizeIsLeftOut) {
    const auto area = Make("Standard");
    area->DrawBrush({30, 40}, {200, 90});
    ShapeCuttingOutputData record;
    record.UpdateData(256, 256, area->Pixels(), Color(1, 0.5f, 0.5f, 1), nullptr, ShapeCuttingSlotTarget::SpecialSlot1);
    EXPECT_EQ(record.FindFault(), "");
    const std::string json = JsonWrapper::ToJson(record).value_or("");
    // The slot is written by its name, not its number.
    EXPECT_NE(json.find(R"("slotTarget":"SpecialSlot1")"), std::string::npos) << json;
    ShapeCuttingOutputData read;
    ASSERT_TRUE(JsonWrapper::FromJson(json, read));
    EXPECT_EQ(read.textureData.data, record.textureData.data);

    const auto slot = Spawn("FondantDecorationSlot: {}")->GetComponent<FondantDecorationSlot>();
    slot->ApplyGenerationData(read);
    ASSERT_TRUE(slot->AppliedTexture());
    const auto pixels = slot->AppliedTexture()->Edit<Color32>();
    // Only red is carried over to the slot's texture; the other channels are 0.
    for (size_t i = 0; i < pixels.size(); ++i) ASSERT_EQ(pixels[i], (Color32{area->Pixels()[i].r, 0, 0, 0})) << i;

    // A record with a fault must leave this texture in place and log one warning.
    const Ref<Texture> shown = slot->AppliedTexture();
    // Comparing the product of the sides with the number of bytes isn't enough. 0 x 256 matches 0
    // bytes, and 2^20 x 2^20 is 2^40, which comes out as 0 when cut to 32 bits. So the sides have
    // to be checked by themselves.
    for (const auto& [width, height, bytes] :
         std::vector<std::tuple<int, int, size_t>>{{256, 256, 100}, {0, 256, 0}, {-4, 2, 0}, {1 << 20, 1 << 20, 0}}) {
        ShapeCuttingOutputData damaged = read;
        damaged.textureWidth = width;
        damaged.textureHeight = height;
        damaged.textureData.data.resize(bytes);
        EXPECT_NE(damaged.FindFault(), "") << width;
        slot->ApplyGenerationData(damaged);
        EXPECT_EQ(TakeWarnings().size(), 1u) << width;
        EXPECT_EQ(slot->AppliedTexture(), shown) << width;
    }
}

// The game

class FondantGame : public StepTest {
public:
    // Plays a whole game in the given style and returns the stored sheets, which are read after
    // the step has been left. Game and step stay in the fixture, so a test can go on to look at
    // the storage.
    std::vector<ShapeCuttingOutputData> Play(PlayStyle style) {
        game = Start<FondantDecorationMiniGame>("FondantTest");
        step = game->Step();
        player.style = style;
        steps.bots.Play(player, game);
        steps.Leave();
        return step->GetStorage<FondantDecorationStorage>()->SerializableData()->sheets;
    }

    // The share of pixels that still stand, by the same limit as on a live sheet. An empty sheet
    // gives 0 / 0, which isn't a number and fails the comparisons made with it.
    static float Remaining(const ShapeCuttingOutputData& sheet) {
        return float(std::ranges::count_if(sheet.textureData.data, [](uint8_t red) { return red > 126; })) /
               float(sheet.textureData.data.size());
    }

    // Set by Play, or by a test that starts the game itself; a test that doesn't need the step
    // leaves it unset.
    Ref<FondantDecorationMiniGame> game;
    Ref<MiniGameSequenceStep> step;
};

TEST_F(FondantGame, ACarefulPlayerCutsEachShapeAndKeepsMostOfTheFondant) {
    const auto sheets = Play(PlayStyle::Careful);
    ASSERT_EQ(sheets.size(), 3u);
    for (const auto& sheet : sheets) {
        EXPECT_EQ(sheet.FindFault(), "");
        EXPECT_LT(Remaining(sheet), 0.8f) << "the loose pieces fell";
    }
    EXPECT_GT(Remaining(sheets[0]), 0.5f) << "a band round the side";
    EXPECT_GT(Remaining(sheets[2]), 0.1f) << "a star";
    EXPECT_EQ(sheets[2].SlotTarget(), ShapeCuttingSlotTarget::SpecialSlot0);
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 1);

    // Stored, written and read back, the sheets are the same.
    const auto storage = step->GetStorage<FondantDecorationStorage>();
    const std::optional<std::string> json = storage->ToJsonRecord();
    ASSERT_TRUE(json);
    EXPECT_TRUE(json->starts_with(R"([{"textureWidth":256,"textureHeight":256,"textureData":")"))
        << json->substr(0, 80);
    // The record is read into a new storage, so nothing left from the game can stand in for what
    // the text lacks.
    FondantDecorationStorage read;
    read.SetAttachedConfig(step->Config());
    ASSERT_TRUE(read.ParseJsonRecord(*json).IsSuccess());
    for (size_t i = 0; i < sheets.size(); ++i)
        EXPECT_EQ(read.SerializableData()->sheets[i].textureData.data, sheets[i].textureData.data) << i;
}

TEST_F(FondantGame, ASloppyCutIsRaggedAndAnIdleOneLeavesWholeSheets) {
    const auto sloppy = Play(PlayStyle::Sloppy);
    ASSERT_EQ(sloppy.size(), 3u);
    EXPECT_GT(Remaining(sloppy[2]), 0.5f) << "a slash cuts no star out";
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 0);
}

TEST_F(FondantGame, DrawingSwitchedOffUnderACuttingFingerStopsItsCrumbs) {
    game = Start<FondantDecorationMiniGame>("FondantTest");
    // The finger may only go down once the sheet accepts drawing; a press before that wouldn't
    // test the cut.
    player.Await("the first sheet", [&] { return game->IsCutting() && game->DrawArea()->DrawingEnabled(); });
    const Ref<ShapeCuttingDrawAreaUI> sheet = game->DrawArea();
    const auto crumbs = sheet->Owner()->Parent()->GetComponentInChildren<ParticleSystem>();
    ASSERT_TRUE(crumbs);
    player.Press(Spot(sheet->ScreenPointOf({0.2f, 0.5f})));
    player.MoveTo(Spot(sheet->ScreenPointOf({0.6f, 0.5f})), 0.3f);
    // Proves that the finger really was cutting before drawing is switched off, or the missing
    // crumbs afterwards would mean nothing.
    ASSERT_GT(sheet->ErasedPixelCount(), 0);
    EXPECT_TRUE(crumbs->IsEmitting());
    // As the time-out does, with the finger still down.
    sheet->DisableDrawing();
    player.MoveTo(Spot(sheet->ScreenPointOf({0.7f, 0.6f})), 0.2f);
    EXPECT_FALSE(crumbs->IsEmitting());
    player.Release();
    // The rest of the game is left to an idle player, so it runs to its end before the step is
    // left.
    player.style = PlayStyle::Idle;
    steps.bots.Play(player, game);
    steps.Leave();
}

TEST_F(FondantGame, ACutFromBeyondTheSheetToJustShortOfItsOtherEdgeCutsRightAcross) {
    game = Start<FondantDecorationMiniGame>("FondantTest");
    player.Await("the first sheet", [&] { return game->IsCutting() && game->DrawArea()->DrawingEnabled(); });
    const Ref<ShapeCuttingDrawAreaUI> sheet = game->DrawArea();
    player.Wait(0.5f);
    // From the padding round the sheet to a few pixels short of the far side.
    const float short_ = 1 - 8.0f / float(sheet->GridWidth());
    player.Press(Spot(sheet->ScreenPointOf({-0.04f, 0.3f})));
    player.MoveTo(Spot(sheet->ScreenPointOf({short_, 0.3f})), 0.5f);
    player.Release();
    player.Wait(0.2f);
    // The row of the stroke: 0.3 * 256 = 76.8, so row 76 on a sheet 256 high.
    const int row = int(0.3f * float(sheet->GridHeight()));
    EXPECT_FALSE(sheet->GetGridValue(0, row)) << "the cut starts at the edge where the finger crossed it";
    EXPECT_FALSE(sheet->GetGridValue(sheet->GridWidth() - 1, row)) << "and goes through to the far edge";
    player.style = PlayStyle::Idle;
    steps.bots.Play(player, game);
    steps.Leave();
}

TEST_F(FondantGame, TheTimerEndsEachDecorationOfAnIdlePlayer) {
    const auto sheets = Play(PlayStyle::Idle);
    ASSERT_EQ(sheets.size(), 3u);
    // The exact comparison works because equal counts divide to exactly 1: not one pixel may have
    // stopped standing.
    for (const auto& sheet : sheets) EXPECT_EQ(Remaining(sheet), 1);
}

}

namespace {

TEST_F(FondantGame, AnOverrideWithoutItsOwnStepsIsItsBaseAndOneWithThemIsTimedByThem) {
    AddContent(R"(
FondantDecorationMiniGameConfig Fondant_Four:
  scene: FondantDecoration
  titleKey: Fondant.Title
  clipboardBehaviour: TextOverride
  shapeCuttingConfig: {brushSize: 8, nonSquareSurface: true}
  decorationSteps:
    - {targetLayerIndex: FondantTest_Layer0, slotTarget: SideWrap}
    - {targetLayerIndex: FondantTest_Layer0, slotTarget: SpecialSlot0}
    - {targetLayerIndex: FondantTest_Layer1, slotTarget: SideWrap}
    - {targetLayerIndex: FondantTest_Layer1, slotTarget: SpecialSlot0}
FondantDecorationConfigOverride Fondant_Same: {baseConfig: Fondant_Four}
FondantDecorationConfigOverride Fondant_Own:
  baseConfig: Fondant_Four
  overrideSteps: true
  decorationSteps: [{targetLayerIndex: FondantTest_Layer1, slotTarget: SideWrap}]
)");
    const auto four = Assets::Load<FondantDecorationMiniGameConfig>("Fondant_Four");
    const auto same = Assets::Load<FondantDecorationConfigOverride>("Fondant_Same");
    const auto own = Assets::Load<FondantDecorationConfigOverride>("Fondant_Own");
    ASSERT_TRUE(four && same && own);
    EXPECT_EQ(four->MaximumGameTime(), 120) << "four decorations of the default 30 s";
    for (const auto& decoration : four->DecorationSteps())
        EXPECT_TRUE(decoration.GetShapeCuttingStepConfig().UsePreviewText()) << "a clipboard of text shows the term";
    // Compares addresses: without steps of its own the override hands out its base's list itself,
    // not a copy.
    EXPECT_EQ(&same->DecorationSteps(), &four->DecorationSteps());
    EXPECT_EQ(same->MaximumGameTime(), 120);
    // A surface that isn't square is twice as high as wide.
    EXPECT_EQ(same->GetShapeCuttingConfig().SheetSize(), Vector2Int(256, 512));
    EXPECT_EQ(same->GetShapeCuttingConfig().BrushSize(), 8);
    EXPECT_EQ(own->DecorationSteps().size(), 1u);
    // The time follows the override's own list, 1 x 30 s, while the pace comes from the base.
    EXPECT_EQ(own->MaximumGameTime(), 30) << "its own decoration, at the base's pace";
    EXPECT_EQ(own->SecondsPerDecoration(), 30);
}

TEST_F(FondantGame, ASkippedStepCoversEveryReachableSlotInAWholeSheetAndIsTimedByWhatItReaches) {
    AddContent(R"(
FondantDecorationMiniGameConfig Fondant_Tall:
  scene: FondantDecoration
  titleKey: Fondant.Title
  shapeCuttingConfig: {nonSquareSurface: true}
  decorationSteps:
    - {targetLayerIndex: FondantTest_Layer0, slotTarget: SideWrap, shapeCuttingStepConfig: {materialColor: "#F48FB1"}}
    - {targetLayerIndex: FondantTest_Layer0, slotTarget: SpecialSlot0}
    - {targetLayerIndex: FondantTest_Layer1, slotTarget: SideWrap}
    - {targetLayerIndex: StencilTest_Layer, slotTarget: SideWrap}
)");
    game = Start<FondantDecorationMiniGame>("Fondant_Tall");
    step = game->Step();
    const auto config = Assets::Load<FondantDecorationMiniGameConfig>("Fondant_Tall");
    const auto results = std::make_shared<SequenceGenerationResults>("Earlier");
    std::vector<Ref<ShapeCuttingSlotManager>> layers;
    // Puts two of the three layers in place, as an earlier step would. Decorations 0 and 2 are the
    // first to name each layer, so i * 2 picks the right reference id. StencilTest_Layer is left
    // out on purpose.
    for (const int i : {0, 1}) {
        const Ref<SceneObject> layer = Spawn("use: FondantTestLayer" + std::to_string(i));
        layer->GetComponent<IReferenceableComponent>()->SetReferenceId(
            config->DecorationSteps()[size_t(i) * 2].TargetLayerIndex());
        results->AddResultToResourceGenerator(nullptr, layer);
        layers.push_back(layer->GetComponent<ShapeCuttingSlotManager>());
    }
    // Three decorations can be reached, at 30 s each: 90.
    EXPECT_EQ(config->CalculateMiniGameTime(results, step, {}).Seconds(), 90) << "three of the four layers are there";

    const auto storage = step->GetStorage<FondantDecorationStorage>();
    storage->GenerateNoInputResults(step, results);
    const auto& sheets = storage->SerializableData()->sheets;
    ASSERT_EQ(sheets.size(), 3u) << "the missing layer's decoration is skipped";
    for (const ShapeCuttingOutputData& sheet : sheets) {
        EXPECT_EQ(sheet.TextureWidth(), 256);
        EXPECT_EQ(sheet.TextureHeight(), 512);
        // Each of the 131072 bytes is 255, so a skipped step leaves the sheets uncut.
        EXPECT_EQ(std::ranges::count(sheet.TextureData().data, 255), 256 * 512);
    }
    const auto wrap = layers[0]->GetSlot(ShapeCuttingSlotTarget::SideWrap);
    ASSERT_TRUE(wrap && wrap->AppliedTexture());
    // One sample from inside the sheet: index 1000 is row 3, column 232.
    EXPECT_EQ(wrap->AppliedTexture()->Edit<Color32>()[1000].r, 255);
    EXPECT_EQ(sheets[0].GetColor(), Color::FromHex("#F48FB1"));
    EXPECT_TRUE(results->IsStepGenerated(step));

    player.style = PlayStyle::Idle;
    steps.bots.Play(player, game);
    steps.Leave();
}

TEST_F(FondantGame, WithNothingToDressTheGameEndsOnceItIsInPlay) {
    AddContent(R"(
FondantDecorationMiniGameConfig Fondant_NoSlot:
  scene: FondantDecoration
  titleKey: Fondant.Title
  decorationSteps:
    - {targetLayerIndex: FondantTest_Layer0, slotTarget: SpecialSlot2, placeholderPrefab: FondantTestLayer0}
)");
    game = Start<FondantDecorationMiniGame>("Fondant_NoSlot");
    step = game->Step();
    player.style = PlayStyle::Idle;
    steps.bots.Play(player, game);
    // The game has to end by itself though there is nothing to cut; this is asked before the step
    // is left.
    EXPECT_TRUE(game->WasPlayedToTheEnd());
    steps.Leave();
    EXPECT_TRUE(step->GetStorage<FondantDecorationStorage>()->SerializableData()->sheets.empty());
    const auto errors = TakeErrors();
    // The slot that isn't there is reported once, and nothing else goes wrong on the way.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Tried to target a slot SpecialSlot2 but"), std::string::npos) << errors[0];
}

}
