/*
 * Checks the stacking of cake layers at three depths: the brush job alone on a bare grid, whole
 * games driven by a scripted player, and the step's storage, which rebuilds or simulates a stack
 * with nobody playing. The played tests start a game from a named config, bring it to the moment
 * of interest and then look at the live layers or at the records left in the storage. The fixture
 * for stored stacks sets up its own layers instead, so that a test can choose the records fed in.
 */
#include "engine/render/Texture.h"
#include "game/minigames/building/stacking/ButtercreamBrushJob.h"
#include "game/minigames/building/stacking/StackingButterCreamLayer.h"
#include "game/minigames/building/stacking/StackingCakesMiniGame.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "tests/support/StepTest.h"

using namespace Corvane::Project;

namespace {

using Game = StackingCakesMiniGame;
using DropState = StackingDropController::DropState;

class Stacking : public StepTest {
public:
    // Returns a copy of the records, so the list stays as it was when the storage changes later.
    // Take elements of the result by value: a reference into it dies with the statement that made
    // the call.
    std::vector<StackingOutputData> Stored(int step = 0) const {
        return Session()->GetStep(step)->GetStorage<StackingCakesStorage>()->SerializableData()->layers;
    }
    static int OnStack(const std::vector<StackingOutputData>& layers) {
        return int(std::ranges::count_if(layers, &StackingOutputData::existsOnStack));
    }
    void AwaitDropState(Ref<Game> game, DropState state) {
        player.Await("the drop controller", [&] { return game->DropController()->State() == state; });
    }
};

TEST(ButtercreamBrush, CountsEachCellOnceAndStaysInTheMiddle) {
    std::vector<Color32> grid(40 * 40, {0, 0, 0, 0});
    ButtercreamBrushJob job{grid, 40, 0.85f, {-50, 20}, {90, 20}, 4, 0.5f};
    const int filled = job.Run();
    // Half covered cells count as filled too, hence the limit of 127 and not 255.
    EXPECT_EQ(filled, std::ranges::count_if(grid, [](Color32 cell) { return cell.r >= 127; }));
    // The same stroke over the same grid finds nothing new, so the counts of several strokes can
    // be added up without counting a cell twice.
    EXPECT_EQ(job.Run(), 0);
    const auto cover = [&](int x, int y) { return int(grid[x + y * 40].r); };
    // The stroke follows row 20 from x = -50 to x = 90, past both sides of a grid 40 cells wide,
    // yet cells 2 and 38 stay at 0: the brush keeps off the border. Cell 37, and the cell three
    // rows away from the line, are half covered.
    EXPECT_EQ(std::vector({cover(35, 20), cover(37, 20), cover(38, 20), cover(2, 20), cover(20, 23)}),
              std::vector({255, 127, 0, 0, 127}));
}

TEST_F(Stacking, ACarefulPlayerStacksAndCoversEveryLayerAndTheTowerComesToRest) {
    for (const char* config : {"Stacking_Mariachi", "Stacking_Mayan", "Stacking_PetitDejeuner"}) {
        const auto game = Start<Game>(config);
        // In degrees: how far the good layers lean while the next ones land on them.
        float sway = 0;
        // The hook refers to locals of this turn of the loop, so it has to be emptied before the
        // turn ends.
        player.afterFrame = {game, [&] {
                                 for (const auto& stackable : game->Stackables()) {
                                     const auto layer = StackingLayer::Of(*stackable);
                                     if (layer->DropResult() != StackingLayer::DropQuality::Good) continue;
                                     // Comparing the up axes leaves out any turn about the
                                     // vertical, which is no lean.
                                     sway = std::max(sway, Angle(layer->Owner()->Rotation() * Axis::Up, Axis::Up));
                                 }
                             }};
        steps.bots.Play(player, game);
        player.Wait(0.7f);
        player.afterFrame = {};
        EXPECT_GT(sway, 0.2f) << "the tower is rigid";
        EXPECT_LT(sway, 10.0f);
        // Sum of the heights of the layers below, which relies on the stackables being listed from
        // the bottom up. With layers 0.2 and 0.3 high below it, the third has to rest within 0.08
        // of (0, 0.5, 0).
        float height = 0;
        for (const auto& stackable : game->Stackables()) {
            const auto layer = StackingLayer::Of(*stackable);
            EXPECT_LT(Distance(layer->Owner()->Position(), {0, height, 0}), 0.08f) << layer->Describe();
            EXPECT_LT(Length(layer->Rigidbody()->Velocity()), 0.02f) << layer->Describe();
            EXPECT_LT(Length(layer->Rigidbody()->AngularVelocity()), 0.05f) << layer->Describe();
            EXPECT_GT(layer->FillPercentage(), 0.95f) << layer->Describe();
            height += layer->Height();
        }
        steps.Leave();
        EXPECT_EQ(OnStack(Stored()), int(Stored().size())) << config;
    }
}

TEST_F(Stacking, ASloppyPlayerLosesLayersOffTheSide) {
    player.style = PlayStyle::Sloppy;
    const auto game = Start<Game>("Stacking_Mariachi");
    steps.bots.Play(player, game);
    const auto missed = StackingLayer::Of(*game->Stackables()[1]);
    EXPECT_EQ(missed->DropResult(), StackingLayer::DropQuality::Bad);
    // The stack stands at height 0, so a layer below that has fallen past all of it.
    EXPECT_LT(missed->Owner()->Position().y, 0);
    steps.Leave();
    EXPECT_TRUE(Stored()[0].existsOnStack && !Stored()[1].existsOnStack);
}

TEST_F(Stacking, ALayerCountsWheneverTheTimeRunsOut) {
    for (const DropState state : {DropState::PreAiming, DropState::Aiming, DropState::Dropping}) {
        const auto game = Start<Game>("Stacking_Mariachi");
        // Dropping can't be waited for without a tap, so min turns it into Aiming and the tap
        // below starts the drop. This needs the enum to keep its order: PreAiming, Aiming,
        // Dropping.
        AwaitDropState(game, std::min(state, DropState::Aiming));
        if (state == DropState::Dropping) player.Tap(Spot::OnScreen({0.5f, 0.2f}));
        ASSERT_EQ(game->DropController()->State(), state);
        game->SetInputBlock(true);
        // Straight to the closing drops: under the real banner the layer would have moved on.
        game->OnFinishBannerShown();
        player.Await("the stop", [&] { return game->State() == MiniGameState::Stopped; });
        for (const auto& stackable : game->Stackables()) {
            const auto layer = StackingLayer::Of(*stackable);
            // With input blocked the game has to drop the remaining layers itself, each with its
            // target at exactly the smallest radius.
            EXPECT_TRUE(layer->IsDropped() && layer->TargetAreaRadius() == stackable->MinDropTargetRadius());
        }
        steps.Leave();
        EXPECT_TRUE(Stored()[0].existsOnStack);
    }
}

TEST_F(Stacking, TheSecondStrokeEndsTheSpreadingHoweverThin) {
    const auto game = Start<Game>("Stacking_Mariachi");
    AwaitDropState(game, DropState::Aiming);
    player.Tap(Spot::OnScreen({0.5f, 0.2f}));
    player.Wait(2);
    // Fetched before the strokes, because the current layer may change once the spreading ends,
    // while both taps must aim at this one.
    const auto surface = game->CurrentLayer()->ButterCreamLayer();
    player.Tap(Spot::OnScreen({0.5f, 0.05f}));
    // The tap near the screen's edge must not count as a stroke. If it did, the first tap on the
    // surface would be the second stroke and would already lead to CakeDropping.
    for (const auto after : {Game::GameStep::ButterCream, Game::GameStep::CakeDropping}) {
        player.Tap(surface->Owner()->Position());
        player.Frame();
        EXPECT_EQ(game->CurrentGameStep(), after);
    }
}

TEST_F(Stacking, ALayerWithoutASurfaceGoesWithoutCream) {
    const auto game = Start<Game>("Stacking_Mariachi");
    Destroy(
        game->Stackables()[0]->GetSceneObject()->GetComponentInChildren<StackingButterCreamLayer>(Inactive::Include));
    AwaitDropState(game, DropState::Aiming);
    player.Tap(Spot::OnScreen({0.5f, 0.2f}));
    player.Await("the next layer", [&] { return game->CurrentLayerIndex() == 1; });
    EXPECT_EQ(game->CurrentGameStep(), Game::GameStep::CakeDropping);
    // A layer that can't take cream reads as fully covered, like one whose settings ask for none.
    EXPECT_EQ(StackingLayer::Of(*game->Stackables()[0])->FillPercentage(), 1);
}

TEST_F(Stacking, MixedLayersEarnItsGoalsAndAreRebuiltWhereTheyWereLeft) {
    // Both kinds of stacking goal, which no one cake asks for together.
    AddContent(R"(
ClassicSequenceConfig BothGoals:
  steps:
    - {config: Mixing_Mariachi, referenceGuid: mix, baseGameDuration: 100}
    - {config: Stacking_Mariachi, references: [mix], baseGameDuration: 60}
  bakingGoalConfigs: [Mariachi_Creamy, Mariachi_SteadyHand]
)");
    steps.Begin(FindChallenge("BothGoals"));
    steps.Play();
    // Taken after the mixing step, so the difference holds just what the stacking step earned: two
    // hats, with two goals set.
    const int hatsBefore = CurrentUser()->ChefHatCount();
    steps.Play();
    EXPECT_EQ(CurrentUser()->ChefHatCount(), hatsBefore + 2);
    ASSERT_EQ(OnStack(Stored(1)), 5);

    const auto layers =
        Session()->GenerationResults()->ReparentableTransform()->GetComponentsInChildren<IStackableObject>(
            Inactive::Include);
    for (const StackingOutputData& record : Stored(1)) {
        // Matched by id, so the order of the rebuilt layers doesn't matter.
        const auto layer = StackingCakesStorage::GetStackable(layers, record.targetLayer)->GetSceneObject();
        EXPECT_EQ(layer->LocalPosition(), record.position);
        EXPECT_TRUE(layer->GetComponentInChildren<StackingButterCreamLayer>()->AppliedTexture());
    }
}
// Where a player who spreads nothing would land a layer on a square step or a round tier, the simulated judgement of
// the same drop agrees: along each way across, the edge that it finds lies where play stops finding the target.
TEST_F(Stacking, AnIdlePlayersLandingOnAStepIsJudgedAsPlayJudgesIt) {
    // Expands to ProbeWide and ProbeSmall, the names that the cases below load.
    AddContent(R"(
Template Probe$p.name:
  each: {p: [{name: Wide, width: 1.3, least: 0.3}, {name: Small, width: 0.4, least: 0.7}]}
  use: CakeLayer
  with: {shape: Square, width: $p.width, height: 0.2}
  DeformationGeneratedCakeLayer:
    cakeLayerShape: Square
    raycastDropTarget: true
    raycastDropTargetReferenceCollider: Sponge
    minDropTargetPercentage: $p.least
    maxDropTargetPercentage: 0.8
)");
    steps.Begin(FindChallenge("Stacking_Mayan"));
    const auto config = CheckedCast<IStackingCakesConfig>(Session()->GetStep(0)->Config());
    struct Case {
        const char* layer;
        float turn;
        bool cream;
    };
    for (const Case& each : {Case{"AztecTemple_Layer0", 0, true}, Case{"AztecTemple_Layer4", 12, true},
                             Case{"ProbeWide", -8, true}, Case{"ProbeWide", 20, false}, Case{"ProbeSmall", 5, true},
                             Case{"Mariachi_CakeBase_0", 0, true}, Case{"Mariachi_CakeBase_1", 30, false}}) {
        const std::string name =
            fmt::format("{} turned {} {} cream", each.layer, each.turn, each.cream ? "with" : "without");
        const Ref<SceneObject> object = Instantiate(Assets::Load<SceneObject>(each.layer));
        const Quaternion turn = AngleAxis(each.turn, Axis::Up);
        object->SetPosition({0.3f, 0.5f, -0.2f});
        object->SetRotation(turn);
        Frames();
        const auto below = object->GetComponent<IStackableObject>();
        // A copy, so switching the cream on or off doesn't reach the shared config.
        StackingLayerConfig setting = config->LayerSettings()[1];
        setting.applyButterCream = each.cream;
        const Ref<StackingLayer> layer = StackingLayer::Of(*below);
        layer->Initialize(config, setting);
        ASSERT_EQ(layer->FillPercentage(), each.cream ? 0 : 1) << name;

        const auto play = [&](Vector3 swing) {
            // Round targets are judged by distance from the middle, the others by a ray from one
            // unit above that meets only the target's own collider.
            if (!layer->RaycastDropTargeted()) return Length(swing) < layer->TargetAreaRadius();
            const Ray down{object->Position() + swing + Axis::Up, Axis::Down};
            return layer->GetRaycastDropTargetingCollider()->Raycast(down, 20).has_value();
        };
        const auto simulation = [&](Vector3 swing) {
            return StackingCakesStorage::WouldLandOn(*below, setting, turn, swing);
        };
        // How far across the judge still lands it, to a thousandth. Only the rounded corners of a step fall inside its
        // bounds.
        const auto edge = [](Vector3 way, auto lands) {
            // Halves the gap between a swing that lands and one that misses, 11 times from 2 down
            // to just under 0.001. A target of radius 0.5 gives about 0.499. It needs a single
            // change from landing to missing along the way, and gives 0 if no tried swing lands.
            float in = 0, out = 2;
            while (out - in > 0.001f) (lands(way * ((in + out) / 2)) ? in : out) = (in + out) / 2;
            return in;
        };
        for (const float angle : {0, 30, 45, 90, 160, 225, 300}) {
            const Vector3 way = AngleAxis(angle, Axis::Up) * Axis::Forward;
            const float expected = edge(way, play);
            // Without this, two judges that both refuse everything would agree at 0 and pass.
            EXPECT_GT(expected, 0.02f) << name << " at " << angle;
            // The slack grows with the distance: 0.025 for an edge at 0.5.
            EXPECT_NEAR(edge(way, simulation), expected, 0.005f + expected * 0.04f) << name << " at " << angle;
        }
        // The next case is placed on the same spot, so this object has to go first.
        Destroy(object);
        Frames();
    }
}

class StoredStack : public Stacking {
public:
    /// Rebuilds from the record as another player would get it.
    void Rebuild(std::vector<StackingOutputData> layers) {
        // The parameter hides the fixture's own list of layers here. The records go through JSON
        // into the step's storage, which then poses the objects that SetUp registered in the
        // results.
        StackingCakesStorage sender;
        sender.SetResults(std::move(layers));
        // A failure here leaves only Rebuild; the calling test still goes on to its own checks.
        ASSERT_TRUE(step->DataStorage()->ParseJsonRecord(sender.ToJsonRecord().value()).IsSuccess());
        step->DataStorage()->GenerateResults(step, &results);
    }

    void SetUp() override {
        steps.Begin(FindChallenge("Stacking_Mariachi"));
        step = Session()->GetStep(0);
        // Layers and ids are filled in step, so one index means the same layer in both. The
        // results must know the layers before anything is generated.
        for (const auto& setting : CheckedCast<IStackingCakesConfig>(step->Config())->LayerSettings()) {
            const auto layer = Instantiate(setting.placeHolderLayerTemplate.Get());
            layer->GetComponent<IStackableObject>()->SetReferenceId(setting.targetId);
            results.AddResultToResourceGenerator(nullptr, layer);
            layers.push_back(layer);
            ids.push_back(setting.targetId);
        }
    }

    Ref<MiniGameSequenceStep> step;
    SequenceGenerationResults results{"Test"};
    std::vector<Ref<SceneObject>> layers;
    std::vector<Ref<ReferenceId>> ids;
};

TEST_F(StoredStack, ComesBackWithItsPosesAndCreamAndSurvivesBadCream) {
    const Quaternion tilt = FromEuler(3, 40, 0);
    // Four bytes with size 2 make a 2 by 2 image, row by row: 0 and 1, then 127 and 255. Size 64
    // with a single byte and the huge size with no bytes can't make an image. The last record has
    // no cream at all, and the layers must survive all of these.
    Rebuild({{true, ids[0], {0.1f, 0, 0}, tilt, 2, std::vector<uint8_t>{0, 1, 127, 255}},
             {false, ids[1]},
             {true, ids[2], {0, 0.26f, 0}, {}, 64, std::vector<uint8_t>{1}},
             {true, ids[3], {}, {}, 2000000000},
             {true, ids[4]}});
    const auto cream = [&](int i) {
        return layers[i]->GetComponentInChildren<StackingButterCreamLayer>()->AppliedTexture();
    };
    EXPECT_EQ(layers[0]->Parent()->Name(), "Stacking Group");
    EXPECT_TRUE(layers[0]->LocalPosition() == Vector3(0.1f, 0, 0) && Angle(layers[0]->LocalRotation(), tilt) < 0.1f);
    ASSERT_TRUE(cream(0));
    EXPECT_TRUE(cream(0)->ToImage().At(1, 0).r == 1 && cream(0)->ToImage().At(0, 1).r == 127);
    EXPECT_FALSE(layers[1]->ActiveSelf());
    EXPECT_TRUE(!cream(2) && !cream(3) && !cream(4));
    EXPECT_EQ(TakeWarnings().size(), 2u);
}

TEST_F(StoredStack, OfAnIdlePlayerHasEachLayerOnTheLastGoodOne) {
    step->DataStorage()->GenerateNoInputResults(step, &results);
    Vector3 top;
    // No distance reaches infinity, so the first layer has to be recorded as on the stack.
    float radius = Infinity;
    for (size_t i = 0; i < layers.size(); ++i) {
        const StackingOutputData record = Stored().at(i);
        const auto layer = layers[i]->GetComponent<IStackableObject>();
        EXPECT_FLOAT_EQ(record.position.y, top.y);
        EXPECT_EQ(record.existsOnStack, Distance(record.position, top) < radius);
        // A missed layer leaves top and radius alone. If layer 1 misses, layer 2 is still measured
        // against the top of layer 0, including how far that one landed off the middle.
        if (!record.existsOnStack) continue;
        top = record.position + Axis::Up * layer->Height();
        radius = layer->MinDropTargetRadius();
    }
}

}
