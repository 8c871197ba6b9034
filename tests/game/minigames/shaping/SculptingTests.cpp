/*
 * Plays the sculpting game with scripted players and checks what is left behind: the stored
 * record, the pieces rebuilt from it, the chef hats awarded and the copies made of rebuilt groups.
 * Most tests start a game, keep its step in the fixture, and then read the record or generate
 * results from the step's storage. Sculpting is measured by vertex factors, from 0 for untouched
 * dough to 1 for the finished figure. The later tests work on single pieces, materials and
 * brushes, where the order of updates and writes matters.
 */
#include "engine/core/Random.h"
#include "engine/core/math/Noise.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/minigames/core/interaction/MathfEx.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/mixing/outputs/ColorOutputManager.h"
#include "game/minigames/painting/results/ModelPaintingResultData.h"
#include "game/minigames/shaping/sculpting/Sculpter.h"
#include "game/minigames/shaping/sculpting/SculptingMiniGame.h"
#include "game/minigames/shaping/sculpting/SculptingTarget.h"
#include "tests/support/StepTest.h"

using namespace Corvane::Project;

namespace {

// The mean runs over all stored vertices, including those no finger can reach, so even careful
// play stays below 1. A piece without data gives 0 instead of dividing by zero.
float MeanFactor(const SculptingResultData& piece) {
    float sum = 0;
    for (const float factor : piece.Data()) sum += factor;
    return piece.Data().empty() ? 0 : sum / float(piece.Data().size());
}

struct Sculpting : StepTest {
    // Plays a whole game in the given style and leaves it. The step is stored before play begins,
    // because Record() and Rebuild() go through it once the game is over.
    Ref<SculptingMiniGame> Play(PlayStyle style) {
        const auto game = Start<SculptingMiniGame>("SculptingTest");
        step = game->Step();
        player.style = style;
        steps.bots.Play(player, game);
        steps.Leave();
        return game;
    }

    // The record is dereferenced unchecked, so call this only after a game has been played or
    // results without input have been generated.
    const SculptingRecord& Record() const { return *step->GetStorage<SculptingMiniGameStorage>()->SerializableData(); }

    // Generates the results anew from whatever the step's storage holds at the moment of the call.
    // Each set is kept in the fixture, so that groups from an earlier rebuild can still be
    // compared with those of a later one.
    Ref<SequenceGenerationResults> Rebuild() {
        const auto& results = rebuilds.emplace_back(std::make_shared<SequenceGenerationResults>("Rebuilt"));
        step->DataStorage()->GenerateResults(step, results);
        return results;
    }

    // Keeps the order in which the results list the step's objects; tests index the groups by it
    // and compare them pairwise.
    static std::vector<Ref<SculptingResultGroup>> Groups(const Ref<SequenceGenerationResults>& results,
                                                         const Ref<MiniGameSequenceStep>& step) {
        std::vector<Ref<SculptingResultGroup>> groups;
        for (const auto& object : results->GetResultsForStep(step))
            groups.push_back(object->GetComponent<SculptingResultGroup>());
        return groups;
    }

    /// Every drawn vertex of every rebuilt piece, in order.
    static std::vector<Vector3> Surface(const std::vector<Ref<SculptingResultGroup>>& groups) {
        std::vector<Vector3> points;
        for (const auto& group : groups) {
            for (const auto& piece : group->SculptingTargets()) {
                const auto& positions = piece->MeshResult()->Data().positions;
                points.insert(points.end(), positions.begin(), positions.end());
            }
        }
        return points;
    }

    // Set by Play(), or by the test itself when it starts a game directly; the storage helpers
    // need it.
    Ref<MiniGameSequenceStep> step;
    std::vector<std::shared_ptr<SequenceGenerationResults>> rebuilds;
};

}

TEST_F(Sculpting, ACarefulPlayerReachesEachFigureAndItsJsonRebuildsIt) {
    Play(PlayStyle::Careful);
    const SculptingRecord& record = Record();
    ASSERT_EQ(record.generationResults.size(), 2u);
    for (const SculptingGroupData& group : record.generationResults) {
        EXPECT_FALSE(group.guid.empty());
        ASSERT_EQ(group.sculptingResultDatas.size(), 1u);
        // Underneath, where the plate is, no finger reaches.
        EXPECT_GT(MeanFactor(group.sculptingResultDatas[0]), 0.7f) << group.referenceId->Name();
    }
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 1) << "the figure's goal";

    // The first rebuild comes from the record as played, the second from the same record after a
    // trip through JSON. Parsing must come between the two, otherwise both would show the same
    // stored data.
    const auto played = Groups(Rebuild(), step);
    ASSERT_EQ(played.size(), 2u);
    const std::string json = step->DataStorage()->ToJsonRecord().value();
    ASSERT_TRUE(step->DataStorage()->ParseJsonRecord(json).IsSuccess()) << json;
    const auto again = Groups(Rebuild(), step);
    EXPECT_TRUE(Surface(again) == Surface(played)) << "the same figures from the JSON";
    EXPECT_EQ(again[0]->GetGuid(), played[0]->GetGuid());
    EXPECT_EQ(again[1]->SculptingTargets()[0]->Shape()->Name(), "RiZedoz_80s");
}

TEST_F(Sculpting, AStrokeThatStartsAtTheDoughsEdgeSculpts) {
    const auto game = Start<SculptingMiniGame>("SculptingTest");
    step = game->Step();
    // The search below needs pieces on the screen: without them the edge would stay at minus
    // infinity and the press would land nowhere.
    ASSERT_TRUE(player.WaitUntil([&] { return game->GetSculpter()->Enabled() && !game->SculptingTargets().empty(); }));
    player.Wait(1);
    // The rightmost point of the dough on the screen, and a press a little beyond it, where the finger's pad still
    // covers the dough.
    Vector2 edge(-Infinity, 0);
    // Vertices are local to their piece, so each is taken to world space and then to pixels before
    // comparing. The starting x of minus infinity lets the first vertex replace it.
    for (const auto& piece : game->SculptingTargets()) {
        for (const Vector3 vertex : piece->NativeInVertices()) {
            const Vector2 point = Spot(piece->Owner()->TransformPoint(vertex)).pixels;
            if (point.x > edge.x) edge = point;
        }
    }
    int sculpted = 0;
    // Subscribed before the press so that the stroke's first event counts too. The handler writes
    // to a local variable, and the game is played out and left before that goes out of scope.
    game->GetSculpter()->OnSculptEvent.Subscribe({Unowned, [&] { ++sculpted; }});
    // Offsets scale with the screen's density. At 100 dots per inch the press lands 6 pixels right
    // of the dough, and the stroke then runs 60 pixels left, ending 54 pixels inside the edge.
    const Vector2 start = edge + Vector2(0.06f * Screen::Dpi(), 0);
    player.Press(start);
    player.MoveTo(start - Vector2(0.6f * Screen::Dpi(), 0), 0.4f);
    player.Release();
    EXPECT_GT(sculpted, 0);
    // The count has been checked by now; an idle player merely lets the rest of the game run to
    // its end.
    player.style = PlayStyle::Idle;
    steps.bots.Play(player, game);
    steps.Leave();
}

TEST_F(Sculpting, ASloppyPlayerLeavesLumps) {
    Play(PlayStyle::Sloppy);
    for (const SculptingGroupData& group : Record().generationResults) {
        const float sloppy = MeanFactor(group.sculptingResultDatas.at(0));
        // The lower bound shows that the sloppy player did touch the dough, which sets this apart
        // from idle play; the upper one stays well under the 0.7 that careful play exceeds.
        EXPECT_GT(sloppy, 0.02f);
        EXPECT_LT(sloppy, 0.5f);
    }
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 0);
}

TEST_F(Sculpting, AnIdlePlayerLeavesTheDoughAsItCame) {
    Play(PlayStyle::Idle);
    ASSERT_EQ(Record().generationResults.size(), 2u) << "the clock ends each step as the slider would";
    for (const SculptingGroupData& group : Record().generationResults)
        EXPECT_EQ(MeanFactor(group.sculptingResultDatas.at(0)), 0);
}

TEST_F(Sculpting, TheGoalCountsThePiecesThatReachedTheirFigure) {
    // The two goals award different amounts, so the total tells which of them paid: 1 for the
    // first, 10 for the second, 11 for both. The second asks only for progress above 0 on its
    // shape, so it would pay easily if pieces from an earlier step were judged.
    AddContent(R"(
Enum SculptGoals:
  base: BakingGoalConfigs
  itemClass: SculptingProgressBakingGoalConfig
  items:
    Reached:
      chefHatsToAward: 1
      targetProgressCondition: GreaterOrEqual
      targetProgress: 1
      shapeList: [{shape: RiZedoz_80s, targetCondition: Greater, targetProgress: 0.8}]
    NotTheSumo:
      chefHatsToAward: 10
      targetProgressCondition: GreaterOrEqual
      targetProgress: 1
      shapeList: [{shape: Sumo_Wrestler_1, targetCondition: Greater, targetProgress: 0}]
Enum SculptChallenges:
  base: MiniGameSequenceConfigs
  itemClass: ClassicSequenceConfig
  items:
    Figures: {bakingGoalConfigs: [Reached, NotTheSumo], steps: [{config: SculptingTest, baseGameDuration: 80}]}
)");
    const auto game = Start<SculptingMiniGame>("Figures");
    steps.bots.Play(player, game);
    steps.Leave();
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 1) << "only the pieces of the last step are judged";
}

TEST_F(Sculpting, NoiseSetsEachFactorFromTheSharedNoiseOfSixFlatSamples) {
    using MathfEx::PerlinNoise3D;
    // With three equal coordinates all six flat samples are the same one, so their mean must equal
    // a single sample.
    for (const float a : {0.0f, 0.37f, 12.5f, 2500.25f}) EXPECT_FLOAT_EQ(PerlinNoise3D(a, a, a), PerlinNoise(a, a));
    const float x = 0.3f, y = 1.7f, z = 4.2f;
    EXPECT_FLOAT_EQ(PerlinNoise3D(x, y, z), (PerlinNoise(x, y) + PerlinNoise(x, z) + PerlinNoise(y, z) +
                                             PerlinNoise(y, x) + PerlinNoise(z, x) + PerlinNoise(z, y)) /
                                                6);

    const auto game = Start<SculptingMiniGame>("SculptingTest");
    const Ref<SculptingTarget> target = game->SculptingTargets().at(0);
    // Fixes the random draw that places the noise, so that the expected factors can be computed
    // here.
    Random::Shared().Script({0.5f});
    target->ApplyNoise();
    const auto& positions = target->ReferenceMesh()->Data().positions;
    ASSERT_EQ(int(positions.size()), target->VertexCount());
    int varied = 0;
    for (int i = 0; i < target->VertexCount(); ++i) {
        // The scripted draw shifts the positions by 25,000 on each axis, and the sum is then
        // halved: a vertex at (0.2, 0, 0) samples the noise at (12500.1, 12500, 12500).
        const Vector3 p = (Vector3(25'000) + positions[i]) * 0.5f;
        // Perlin noise can stray slightly outside 0 to 1, while a factor must stay within it.
        const float expected = std::clamp(PerlinNoise3D(p.x, p.y, p.z), 0.0f, 1.0f);
        ASSERT_NEAR(target->GetVertexFactor(i), expected, 1e-6f) << "vertex " << i;
        // Counts the vertices that differ clearly from vertex 0. Matching the formula alone would
        // also hold if the noise were the same everywhere.
        varied += std::abs(expected - target->GetVertexFactor(0)) > 0.01f;
    }
    EXPECT_GT(varied, 0) << "the noise varies over the dough";
}

TEST_F(Sculpting, ARejoiningPlayerGetsEveryStepUnsculptedWithIdsThatLinksCanName) {
    const auto game = Start<SculptingMiniGame>("SculptingTest");
    step = game->Step();
    const auto results = std::make_shared<SequenceGenerationResults>("NoInput");
    step->DataStorage()->GenerateNoInputResults(step, results);
    ASSERT_EQ(Record().generationResults.size(), 2u);
    std::vector<std::string> named;
    for (const auto& group : Record().generationResults) {
        // 36 characters is the usual text form of a GUID: 32 hexadecimal digits and 4 hyphens.
        EXPECT_EQ(group.guid.size(), 36u) << "written into the record once";
        EXPECT_EQ(MeanFactor(group.sculptingResultDatas.at(0)), 0);
        named.push_back(group.guid);
    }
    EXPECT_NE(named[0], named[1]);
    // Each rebuild is the same group to a link made against an earlier one.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        std::vector<std::string> rebuilt;
        // The first pass reads the groups generated together with the record, the second those
        // rebuilt from it. Both must carry the recorded ids in the same order.
        for (const auto& group : Groups(rebuild == 0 ? results : Rebuild(), step)) rebuilt.push_back(group->GetGuid());
        EXPECT_EQ(rebuilt, named);
    }
}

TEST_F(Sculpting, AStoredGroupThatNoStepMakesIsLeftOutAndTheRestRebuilt) {
    const auto game = Start<SculptingMiniGame>("SculptingTest");
    step = game->Step();
    SculptingResultData piece;
    piece.StoreValues(*game->SculptingTargets().at(0), 0);
    const auto storage = step->GetStorage<SculptingMiniGameStorage>();
    storage->SetResults({piece}, game->StepConfigs().at(0).OutputSculptGroupId());
    // The same piece is stored again under no group id, so no step can claim it. Rebuilding has to
    // skip this entry, log one error and still produce the first group.
    storage->SetResults({piece}, nullptr);
    EXPECT_EQ(Groups(Rebuild(), step).size(), 1u);
    EXPECT_EQ(log.Take(LogLevel::Error).size(), 1u);
}

TEST_F(Sculpting, ACopyOfARebuiltGroupKeepsItsSculpt) {
    const auto game = Play(PlayStyle::Careful);
    const auto group = Groups(Rebuild(), step).at(0);
    const Ref<SceneObject> copy = group->InstantiateCopy();
    player.Wait(0.2f);
    const auto copied = copy->GetComponent<SculptingResultGroup>();
    ASSERT_EQ(copied->SculptingTargets().size(), 1u);
    EXPECT_TRUE(copied->IsClone());
    const auto& original = group->SculptingTargets()[0]->MeshResult()->Data().positions;
    EXPECT_TRUE(copied->SculptingTargets()[0]->MeshResult()->Data().positions == original);
    // Equal positions in separate mesh objects: if the copy shared the original's mesh, a change
    // to one would show in the other.
    EXPECT_NE(copied->SculptingTargets()[0]->MeshResult(), group->SculptingTargets()[0]->MeshResult());
}

TEST_F(Sculpting, ACopyOfAPaintedGroupKeepsItsPaintAndSoDoesACopyOfThat) {
    Play(PlayStyle::Careful);
    const auto group = Groups(Rebuild(), step).at(0);
    const Ref<SceneObject> piece = group->SculptingTargets().at(0)->Owner();
    auto painting = std::make_shared<ModelPaintingResultData>();
    painting->color1 = Color(1, 0, 0, 1);
    const Ref<Texture> paint = MakeAsset<Texture>(Image(8, 8, Color32(255, 0, 0, 255)));
    piece->AddComponent<PaintingResultVisualizer>()->ApplyPaintingResult(paint, painting);
    // Reads the paint from the renderer's own properties, which is where the painted texture has
    // to arrive on each copy.
    const auto splat = [](const Ref<SculptingResultGroup>& of) {
        return of->SculptingTargets().at(0)->GetMeshRenderer()->properties.GetTexture("_SplatTex");
    };
    ASSERT_EQ(splat(group), paint);
    const auto copy = group->InstantiateCopy()->GetComponent<SculptingResultGroup>();
    player.Wait(0.2f);
    EXPECT_EQ(splat(copy), paint);
    // Copying the copy shows that the paint travels with each group and does not depend on the
    // group that was painted first.
    const auto copyOfCopy = copy->InstantiateCopy()->GetComponent<SculptingResultGroup>();
    player.Wait(0.2f);
    EXPECT_EQ(splat(copyOfCopy), paint);
}

TEST_F(Sculpting, MixedColoursGoOnlyWhereTheirSlotIsAndAMissingMixIsLogged) {
    const auto mixed = SceneObject::Create("Mixed")->AddComponent<ColorOutputManager>();
    mixed->StoreColorForSlot(ColorSlot::Slot2, Color(1, 0, 0, 1));
    const SculptMaterialHelper helper(mixed, nullptr);
    const SculptMaterialConfig second{.isColorized = true, .colorSlot = ColorSlot::Slot2};
    const SculptMaterialConfig third{.isColorized = true, .colorSlot = ColorSlot::Slot3};
    // One material goes through all the calls below, so each expectation builds on the colour left
    // by the call before.
    const auto material = MakeAsset<Material>();

    helper.ApplyMaterialProperties(ColorSlot::Slot1, second, *material, false);
    EXPECT_EQ(material->GetColor("_BaseColor"), Color::White) << "another slot's brush";
    helper.ApplyMaterialProperties(ColorSlot::Slot2, second, *material, true);
    EXPECT_EQ(material->GetColor("_BaseColor"), Color::White) << "colours skipped";
    // Without a brush slot there is nothing to filter by, so the config's own slot decides and its
    // mixed colour is applied.
    helper.ApplyMaterialProperties(std::nullopt, second, *material, false);
    EXPECT_EQ(material->GetColor("_BaseColor"), Color(1, 0, 0, 1));
    // Slot 3 has no stored colour. The material is red from the call before, so white here means
    // that the colour was actively reset and not just left alone.
    helper.ApplyMaterialProperties(std::nullopt, third, *material, false);
    EXPECT_EQ(material->GetColor("_BaseColor"), Color::White) << "a slot that was never mixed";

    // With no colour manager at all, a colorized config must log one error and carry on.
    SculptMaterialHelper(nullptr, nullptr).ApplyMaterialProperties(std::nullopt, second, *material, false);
    EXPECT_EQ(log.Take(LogLevel::Error).size(), 1u);
}

namespace {

// Updating an unchanged piece twice in a row lights it the same: each update sums its normals afresh.
TEST_F(Sculpting, UpdatesInARowLightAnUnchangedPieceAlike) {
    Play(PlayStyle::Careful);
    const Ref<SculptingTarget> piece = Groups(Rebuild(), step).at(0)->SculptingTargets().at(0);
    piece->UpdateMesh(true);
    piece->UpdateMesh(true);
    const std::vector<Vector3> first = piece->NativeNormals();
    const std::vector<Vector3> drawn = piece->MeshResult()->Data().normals;
    piece->UpdateMesh(true);
    // An empty list or zero normals would make the comparisons below pass without proving
    // anything. Sums carried over from one update to the next would grow, for example from (0, 0,
    // 1) to (0, 0, 2), and so differ.
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first[0], Vector3(0));
    EXPECT_TRUE(piece->NativeNormals() == first);
    EXPECT_TRUE(piece->MeshResult()->Data().normals == drawn);
}

// Nothing orders the brushes' update and the piece's, which shows the rebuilt mesh, so the brushes may write twice
// before the piece updates: when they come after it in one frame and before it in the next. The mesh drawn then is the
// one of the last write, as if the piece had updated in between, and no rebuild is refused.
TEST_F(Sculpting, BrushesThatWriteTwiceBeforeThePieceUpdatesShowTheirLastWrite) {
    Play(PlayStyle::Careful);
    const Ref<SculptingTarget> piece = Groups(Rebuild(), step).at(0)->SculptingTargets().at(0);
    // Returns a copy of the positions, so a snapshot keeps its values when the piece is rebuilt
    // later.
    const auto drawn = [&] { return piece->MeshResult()->Data().positions; };
    piece->ApplyFactorToAllVertices(1);
    piece->UpdateMesh(true);
    const std::vector<Vector3> sculpted = drawn(), sculptedNormals = piece->NativeNormals();
    // Takes the piece back to plain dough, so the sculpted shape can only reappear at the end
    // through the writes that follow.
    piece->ApplyFactorToAllVertices(0);
    piece->UpdateMesh(true);
    ASSERT_FALSE(drawn() == sculpted) << "the figure must differ from the dough";

    // Two writes with no finish between them. The result must match the snapshot at factor 1;
    // stopping at the first write would show the half-sculpted shape of 0.5.
    for (const float factor : {0.5f, 1.0f}) {
        piece->ApplyFactorToAllVertices(factor);
        piece->UpdateMesh(false);
    }
    piece->FinishUVMeshGeneration();
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
    EXPECT_TRUE(drawn() == sculpted);
    EXPECT_TRUE(piece->NativeNormals() == sculptedNormals);
}

// A smooth brush without strength gives every vertex a weight of nought: there is no mean, and nothing changes.
TEST_F(Sculpting, ASmoothBrushWithoutWeightLeavesTheFactors) {
    Play(PlayStyle::Careful);
    const Ref<SculptingTarget> piece = Groups(Rebuild(), step).at(0)->SculptingTargets().at(0);
    const Ref<Sculpter> sculpter = SceneObject::Create("Sculpter")->AddComponent<Sculpter>();
    SculptingBrushConfig push, smooth;
    smooth.brushStrength = smooth.brushMaxStrength = 0;
    sculpter->InitializeWithConfigs(push, smooth);
    std::vector<float> before;
    for (int i = 0; i < piece->VertexCount(); ++i) before.push_back(piece->GetVertexFactor(i));
    player.Wait(0.1f);
    // The brush is centred on vertex 0, so it does touch the piece and returns true although no
    // factor moves. Dividing by the zero total weight would give 0 / 0, and a NaN factor would
    // fail the comparison below because it equals nothing.
    EXPECT_TRUE(sculpter->SmoothBrush(*piece, piece->GetVertex(0), 1));
    for (int i = 0; i < piece->VertexCount(); ++i) ASSERT_EQ(piece->GetVertexFactor(i), before[i]) << i;
}

}
