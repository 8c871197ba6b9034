/*
 * Plays the game in which parts are connected to a base and checks the models it records and
 * rebuilds. Play takes a bot through the whole game and leaves the step; Record and Rebuild then
 * read that step's storage, so the step must be set before either is used. Rebuild keeps each set
 * of results in the fixture, which lets a test compare two rebuilds side by side. The other tests
 * drive the player by hand, or add configs to reach a skipped step and a part too many.
 */
#include "engine/platform/Screen.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/turntable/LazySusan.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/shaping/connecting/ConnectingMiniGame.h"
#include "game/minigames/shaping/connecting/ConnectingSpawner.h"
#include "tests/support/StepTest.h"

using namespace Corvane::Project;

namespace {

struct Connecting : StepTest {
    void Play(PlayStyle style) {
        const auto game = Start<ModelingConnectingMiniGame>("ModelingConnectingTest");
        step = game->Step();
        player.style = style;
        steps.bots.Play(player, game);
        steps.Leave();
    }

    // The pointer belongs to the storage and may be null when nothing was recorded, so the tests
    // assert it before they look inside.
    const ModelingConnectingRecord* Record() const {
        return step->GetStorage<ModelingConnectingStorage>()->SerializableData().get();
    }

    // Results are held by shared pointer in the fixture, so models from an earlier call outlive a
    // later one even when the vector grows. A step that produced no object gives an empty list.
    std::vector<Ref<GeneratedModel>> Rebuild() {
        const auto& results = rebuilds.emplace_back(std::make_shared<SequenceGenerationResults>("Rebuilt"));
        step->DataStorage()->GenerateResults(step, results);
        const auto objects = results->GetResultsForStep(step);
        return objects.empty() ? std::vector<Ref<GeneratedModel>>()
                               : objects.at(0)->GetComponent<ModelingConnectingResultGroup>()->GeneratedModels();
    }

    /// Where every rebuilt piece sits in its model.
    static std::vector<Vector3> Layout(const std::vector<Ref<GeneratedModel>>& models) {
        // Places are listed model by model and child by child, so two layouts are equal only if
        // the pieces also come in the same order.
        std::vector<Vector3> places;
        for (const auto& model : models) {
            for (const auto& child : model->RootTransform()->Children()) places.push_back(child->LocalPosition());
        }
        return places;
    }

    Ref<MiniGameSequenceStep> step;
    std::vector<std::shared_ptr<SequenceGenerationResults>> rebuilds;
};

}

TEST_F(Connecting, ACarefulPlayerBuildsBothModelsAndTheirJsonRebuildsThem) {
    Play(PlayStyle::Careful);
    ASSERT_TRUE(Record());
    const auto& models = Record()->generationResults;
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0].visualPlacementResults.placementDatas.size(), 4u) << "the body and its three parts";
    EXPECT_EQ(models[1].visualPlacementResults.placementDatas.size(), 7u) << "the pot, three stems and three blossoms";
    EXPECT_EQ(models[0].targetDecorationConfig->Name(), "ConnectedRobot");

    const auto played = Rebuild();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0]->GetGuid(), models[0].modelGuid);
    // Each arm, dropped on a shoulder socket turned a quarter out to its side, keeps that turn once let go and settled.
    int arms = 0;
    for (const auto& piece : played[0]->RootTransform()->Children()) {
        const Vector3 place = piece->LocalPosition();
        // Pieces near the centre line, such as the body, are passed over; what stands at least 0.1
        // to either side counts as an arm.
        if (std::abs(place.x) < 0.1f) continue;
        ++arms;
        const Vector3 out = place.x > 0 ? Axis::Right : Axis::Left;
        // 0.95 is the cosine of about 18 degrees, the most that an arm's up axis may lean away
        // from straight out.
        EXPECT_GT(Dot(piece->LocalRotation() * Axis::Up, out), 0.95f) << "the arm at x = " << place.x;
    }
    EXPECT_EQ(arms, 2);
    const std::string json = step->DataStorage()->ToJsonRecord().value();
    // The JSON is parsed back into the step's own storage, so the second Rebuild works from the
    // record that was read. Its places must match the first ones exactly, with no tolerance for
    // rounding in the text.
    ASSERT_TRUE(step->DataStorage()->ParseJsonRecord(json).IsSuccess()) << json;
    EXPECT_EQ(Layout(Rebuild()), Layout(played));
}

TEST_F(Connecting, ASloppyPlayerLeavesPartsOff) {
    Play(PlayStyle::Sloppy);
    ASSERT_TRUE(Record());
    ASSERT_EQ(Record()->generationResults.size(), 2u);
    for (const auto& model : Record()->generationResults)
        EXPECT_LE(model.visualPlacementResults.placementDatas.size(), 2u) << "the base and at most one part";
}

// The base is fixed to the turntable's stick and has no body of its own: a finger on it must neither carry off the
// stick's nor use the one that it gave up.
TEST_F(Connecting, AFingerOnTheBaseLeavesItWhereItIs) {
    const auto game = Start<ModelingConnectingMiniGame>("ModelingConnectingTest");
    const Ref<PlacementObject> base = game->Spawner()->CurrentBaseObject();
    ASSERT_TRUE(base);
    const Vector3 before = base->Owner()->Position();
    player.Press(base->Owner());
    // The finger stays down for a while and the base gets the same time after the release, so a
    // slow drift or a late drop would show too.
    player.Wait(0.3f);
    player.Release();
    player.Wait(0.3f);
    EXPECT_LT(Length(base->Owner()->Position() - before), 0.01f);
}

// However the player left the last model turned, the next one comes in facing them, as its example does.
TEST_F(Connecting, TheNextModelComesInFacingThePlayer) {
    const auto game = Start<ModelingConnectingMiniGame>("ModelingConnectingTest");
    player.Await("the first model", [&] { return game->IsStepPlayable(); }, 30);
    const Ref<LazySusan> table = game->Spawner()->GetLazySusan();
    // The direction is read from the stick's spawn location, where the models stand, and not from
    // the table around it.
    const auto facing = [&] { return table->LazySusanStick()->SpawnLocation()->Forward(); };
    const Vector3 front = facing();
    // A point on the front of the table, towards the camera and a little above its centre, so that
    // the press lands beside the model.
    const Vector3 edge = table->Owner()->Position() + Vector3(0, 0.03f, -0.34f);
    player.Press(edge);
    // The drag runs sideways over 0.4 of the screen's width, so it is equally long in proportion
    // at any resolution. The finger then rests before it lets go.
    player.MoveTo(Spot(edge).pixels + Vector2(float(Screen::Size().x) * 0.4f, 0), 1.2f);
    player.Hold(0.2f);
    player.Release();
    player.Wait(1);
    // A cosine below 0.8 means a turn of more than 37 degrees. Without it the last check, which
    // allows under 3 degrees, would pass on a table that had never moved.
    ASSERT_LT(Dot(facing(), front), 0.8f) << "the drag turns the table";
    player.SlideToFinish();
    player.Await("the second model", [&] { return game->CurrentStepIndex() == 1 && game->IsStepPlayable(); }, 30);
    EXPECT_GT(Dot(facing(), front), 0.999f);
}

// A base that the step made is a model by itself, so the clock stores it bare.
TEST_F(Connecting, AnIdlePlayersModelsAreTheirBareBases) {
    Play(PlayStyle::Idle);
    ASSERT_TRUE(Record());
    ASSERT_EQ(Record()->generationResults.size(), 2u);
    // A single placement is the base alone, since a base counts as a piece of its model.
    for (const auto& model : Record()->generationResults)
        EXPECT_EQ(model.visualPlacementResults.placementDatas.size(), 1u);
    EXPECT_EQ(Rebuild().size(), 2u);
}

TEST_F(Connecting, ARejoiningPlayerGetsEachStepsBareBase) {
    const auto game = Start<ModelingConnectingMiniGame>("ModelingConnectingTest");
    step = game->Step();
    const auto results = std::make_shared<SequenceGenerationResults>("NoInput");
    // Nothing has been played here. The call itself fills the record, with one model for each of
    // the two steps.
    step->DataStorage()->GenerateNoInputResults(step, results);
    ASSERT_EQ(Record()->generationResults.size(), 2u);
    for (const auto& model : Record()->generationResults) {
        EXPECT_EQ(model.visualPlacementResults.placementDatas.size(), 1u);
        // 36 characters is the usual written form of a GUID, 32 digits and four hyphens, so every
        // model has an id of its own kind and not an empty one.
        EXPECT_EQ(model.modelGuid.size(), 36u);
    }
}

TEST_F(Connecting, AStepWithoutTheEarlierLayerItDressesIsSkipped) {
    // The first step dresses a layer from an earlier game, but this game runs alone and has no
    // such input. The second step brings its own base and can be played.
    AddContent(R"(
Enum ConnectingTrials:
  base: MiniGameConfigs
  itemClass: ModelingConnectingConfigOverride
  items:
    DressNothing:
      baseConfig: ModelingConnectingTest
      overrideSteps: true
      steps:
        - {stepDuration: 30, decoratePreviousInput: true, previousInputId: Mariachi_StackedCakes,
           attachableDecorationConfigs: [ConnectingParts/RobotArm]}
        - {stepDuration: 30, baseDecorationConfig: ConnectingParts/RobotBody, attachableDecorationConfigs: [ConnectingParts/RobotHead],
           targetDecorationConfig: ConnectingParts/ConnectedRobot}
)");
    const auto game = Start<ModelingConnectingMiniGame>("DressNothing");
    step = game->Step();
    // Index 1 is reached without any input from the player, so the first step cannot have waited
    // for its clock or its finish slider.
    player.Await("the second step", [&] { return game->CurrentStepIndex() == 1 && game->IsStepPlayable(); }, 30);
    EXPECT_TRUE(game->Spawner()->CurrentBaseObject());
    player.SlideToFinish();
    steps.Leave();
    ASSERT_EQ(Record()->generationResults.size(), 1u) << "only the second step made a model";
    const auto warnings = log.Take(LogLevel::Warning);
    // Other warnings may come along with it; exactly one has to speak of the skipped step.
    EXPECT_EQ(std::ranges::count_if(warnings,
                                    [](const std::string& line) { return line.find("skipped") != std::string::npos; }),
              1)
        << testing::PrintToString(warnings);
}

TEST_F(Connecting, APartBeyondTheSpawnPointsIsLeftOutAndNamed) {
    // Seven parts are listed, six stems and then a blossom. Six are spawned, so it is the last one
    // that finds no place, and the one error must name it.
    AddContent(R"(
Enum ConnectingTrials:
  base: MiniGameConfigs
  itemClass: ModelingConnectingConfigOverride
  items:
    TooMany:
      baseConfig: ModelingConnectingTest
      overrideSteps: true
      steps:
        - {stepDuration: 30, baseDecorationConfig: ConnectingParts/FlowerPot, targetDecorationConfig: ConnectingParts/ConnectedFlowers,
           attachableDecorationConfigs: [ConnectingParts/FlowerStem, ConnectingParts/FlowerStem, ConnectingParts/FlowerStem,
                                         ConnectingParts/FlowerStem, ConnectingParts/FlowerStem, ConnectingParts/FlowerStem,
                                         ConnectingParts/FlowerBlossom]}
)");
    const auto game = Start<ModelingConnectingMiniGame>("TooMany");
    step = game->Step();
    player.Await("the step", [&] { return game->IsStepPlayable(); }, 30);
    EXPECT_EQ(game->Spawner()->DecorationObjects().size(), 6u);
    const auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("FlowerBlossom"), std::string::npos) << errors[0];
    // The game has to remain playable to its end with the part missing.
    player.style = PlayStyle::Idle;
    steps.bots.Play(player, game);
    steps.Leave();
}
