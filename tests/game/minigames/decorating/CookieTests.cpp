/*
 * Plays the cookie decoration game, in which dough is shaped along a ring spline and then iced,
 * and checks what reaches the step's record and what is rebuilt from it. Tests let the bots play,
 * or dispatch the slide button's event to move from shaping to icing. Leaving or stopping the game
 * fills the storage that Stored reads, and GenerateResults turns such a record back into cookies,
 * while GenerateNoInputResults makes one without play. The last tests concern configs: which steps
 * show text and which step lists can be played.
 */
#include "engine/animation/timeline/TimelinePlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"
#include "framework/core/json/JsonWrapper.h"
#include "framework/ui/windows/WindowID.h"
#include "game/minigames/core/cakes/CakeBuilder.h"
#include "game/minigames/core/physics/PhysicsBody.h"
#include "game/minigames/decorating/cookie/CookieDecorationMiniGame.h"
#include "game/minigames/decorating/cookie/CookieDecorationMiniGameWindow.h"
#include "game/minigames/painting/brushes/Paintable.h"
#include "game/minigames/shaping/splinemodelling/NoInputSplineModeller.h"
#include "game/minigames/shaping/splinemodelling/SplineModeller.h"
#include "tests/support/StepTest.h"

using namespace Corvane::Project;

namespace {

class Cookie : public StepTest {
public:
    Ref<CookieDecorationStorage> Stored() const { return Session()->GetStep(0)->GetStorage<CookieDecorationStorage>(); }
};

// Rebuilds the mesh from the recorded modelling data, so comparing two of these compares the
// resulting shapes and not just the stored numbers.
std::vector<Vector3> Positions(const CookieDecorationResultData& data) {
    return data.splineModelingData.GenerateResultBasedOnData(false)->GetMesh()->Data().positions;
}

TEST_F(Cookie, EachStyleShapesItsOwnCookieAndTheRecordRebuildsItWithItsIcingAfterJson) {
    std::vector<std::vector<Vector2>> outlines;
    for (const PlayStyle style : {PlayStyle::Careful, PlayStyle::Sloppy, PlayStyle::Idle}) {
        player.style = style;
        const auto game = Start<CookieDecorationMiniGame>("CookieTest");
        steps.bots.Play(player, game);
        EXPECT_TRUE(game->IsFinished());
        steps.Leave();

        const auto record = Stored()->SerializableData();
        ASSERT_TRUE(record);
        // Two steps, one cookie: the painting step's icing lands in the record of the cookie it iced.
        ASSERT_EQ(record->cookies.size(), 1u);
        const CookieDecorationResultData& cookie = record->cookies[0];
        // The entry names the shaping step, index 0, not the painting step that came last.
        EXPECT_EQ(cookie.stepIndex, 0);
        // 36 characters is the usual text form of a GUID, 32 hex digits and 4 hyphens.
        EXPECT_EQ(cookie.cookieGuid.size(), 36u);
        EXPECT_NE(cookie.cookieGuid, cookie.duplicateCookieGuid);
        // The idle bot must leave the texture empty, and for the other two styles the same
        // comparison demands that there is paint.
        EXPECT_EQ(cookie.paintingResultData.textureData.data.empty(), style == PlayStyle::Idle);
        outlines.push_back(cookie.splineModelingData.ringSpline->Points());

        const auto json = Stored()->ToJsonRecord();
        ASSERT_TRUE(json);
        CookieDecorationStorage copy;
        ASSERT_TRUE(copy.ParseJsonRecord(*json).IsSuccess());
        const CookieDecorationResultData& read = copy.SerializableData()->cookies.at(0);
        EXPECT_EQ(read.cookieGuid, cookie.cookieGuid);
        EXPECT_EQ(read.outputID, cookie.outputID);
        EXPECT_EQ(read.paintingResultData.textureData.data, cookie.paintingResultData.textureData.data);
        const auto from = Positions(cookie), to = Positions(read);
        // The lengths must agree before the loop, which indexes both lists with the same v.
        ASSERT_EQ(from.size(), to.size());
        float furthest = 0;
        // The largest distance is kept and checked once after the loop, so one stray vertex is
        // enough to fail.
        for (size_t v = 0; v < from.size(); ++v) furthest = std::max(furthest, Distance(from[v], to[v]));
        EXPECT_LT(furthest, 1e-4f);
    }
    EXPECT_NE(outlines[0], outlines[1]);
    EXPECT_NE(outlines[1], outlines[2]);
    EXPECT_NE(outlines[0], outlines[2]);
}

TEST_F(Cookie, AGameStoppedWhileShapingStoresThatCookieAsItStands) {
    const auto game = Start<CookieDecorationMiniGame>("CookieTest");
    ASSERT_TRUE(RunUntil([&] { return game->IsShaping(); }, 10));
    int finished = 0;
    // Subscribed before the stop, because StopMiniGame itself raises the event: the outline counts
    // as finished though the player did not end the step.
    game->OnSplineFinish.Subscribe({game, [&] { ++finished; }});
    game->StopMiniGame();
    const auto record = Stored()->SerializableData();
    ASSERT_TRUE(record);
    ASSERT_EQ(record->cookies.size(), 1u);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(record->cookies[0].splineModelingData.ringSpline);
    EXPECT_EQ(record->cookies[0].splineModelingData.ringSpline->Points(),
              game->SplineModeler()->EditableRingSpline()->Points())
        << "no late-bake noise on a stop";
    EXPECT_TRUE(record->cookies[0].paintingResultData.textureData.data.empty());
}

TEST_F(Cookie, TheFlourThrownOverTheDoughSettlesAndLeavesNoPuffBehind) {
    const auto game = Start<CookieDecorationMiniGame>("CookieTest");
    ASSERT_TRUE(RunUntil([&] { return game->IsShaping(); }, 10));
    const Ref<SceneObject> flour = Scenes::FindObject("Flour");
    ASSERT_TRUE(flour);
    const auto puff = flour->GetComponent<ParticleSystem>();
    ASSERT_TRUE(puff);
    player.Wait(3);
    // The end of emission is not enough, since particles already thrown can live on; the count
    // must reach 0 too.
    EXPECT_FALSE(puff->IsEmitting());
    EXPECT_EQ(puff->ParticleCount(), 0);
    game->StopMiniGame();
}

TEST_F(Cookie, AStrokeThatRunsOffTheCookieSpillsIcingOntoTheBoardAndOneThatStaysOnItDoesNot) {
    const auto game = Start<CookieDecorationMiniGame>("CookieTest");
    ASSERT_TRUE(RunUntil([&] { return game->IsShaping(); }, 10));
    // Dispatching the slider's stop event ends the shaping step without waiting for its time to
    // run out.
    game->UiContext()->slideButton.DispatchSliderStopInteractEvent(true);
    ASSERT_TRUE(RunUntil([&] { return game->IsIcing(); }, 20));
    Ref<Paintable> board;
    for (const Ref<Paintable>& paintable : Scenes::FindComponents<Paintable>())
        if (paintable->Owner()->Name() == "Board") board = paintable;
    ASSERT_TRUE(board);
    // Reads the board anew at each call, so the two checks below see the amount after their own
    // stroke.
    const auto spilt = [&] { return board->PaintTarget()->GetPaintAmount(); };
    const Bounds cookie = game->CurrentResultTarget()->Owner()->GetComponentInChildren<Collider>()->WorldBounds();
    // Both strokes start at the middle of the cookie's upper side, taken from its collider, so the
    // starting point follows the shape that was made.
    const Vector3 top{cookie.center.x, cookie.Max().y, cookie.center.z};
    player.Press(top);
    // A quarter of a unit from the centre stays on the cookie. This stroke has to come first,
    // because paint already on the board would spoil the check for 0.
    player.Trace(0.4f, [&](float t) { return Spot(top + Vector3(0.25f * t, 0, 0)); });
    player.Release();
    Seconds(0.3f);
    EXPECT_EQ(spilt(), 0) << "on the cookie";
    // Fast, and out over the board's edge.
    player.Press(top);
    // Four times as far in less time, and falling by 0.2 on the way, so the path leads off the
    // cookie and down toward the board.
    player.Trace(0.25f, [&](float t) { return Spot(top + Vector3(1.0f * t, -0.2f * t, -0.1f * t)); });
    player.Release();
    Seconds(0.3f);
    EXPECT_GT(spilt(), 0) << "thrown onto the board";
}

TEST_F(Cookie, AGameStoppedBetweenStepsLeavesNoRoutineRunningOnItsScene) {
    const auto game = Start<CookieDecorationMiniGame>("CookieTest");
    ASSERT_TRUE(RunUntil([&] { return game->IsShaping(); }, 10));
    game->UiContext()->slideButton.DispatchSliderStopInteractEvent(true);
    // The wait is short so that it ends inside the transition. The assertion guards this, as a
    // stop during shaping would test something else.
    Seconds(0.3f);
    ASSERT_FALSE(game->IsShaping()) << "between the shaping and the icing";
    game->StopMiniGame();
    steps.Leave();
    // The next frames would log an error if a step routine ran on against the unloaded scene.
    Seconds(3);
    EXPECT_EQ(Stored()->SerializableData()->cookies.size(), 1u);
}

TEST_F(Cookie, TheAreaGoalIsJudgedOnEachFinishedOutline) {
    // The careful bot keeps its star full, and the sloppy one digs a side away.
    for (const auto [style, awarded] : {std::pair(PlayStyle::Careful, true), std::pair(PlayStyle::Sloppy, false)}) {
        player.style = style;
        // The award is measured as a difference, so hats from the careful pass do not count in the
        // sloppy one.
        const int hatsBefore = CurrentUser()->ChefHatCount();
        const auto game = Start<CookieDecorationMiniGame>("CookieTest");
        std::vector<float> areas;
        game->OnSplineFinish.Subscribe({game, [&] { areas.push_back(game->SplineModeler()->GetNormalizedArea()); }});
        steps.bots.Play(player, game);
        steps.Leave();
        ASSERT_EQ(areas.size(), 1u);
        // The area and the award must fall on the same side of the limit: 0.15 or more earns one
        // hat, less earns none.
        EXPECT_EQ(areas[0] >= 0.15f, awarded) << areas[0];
        EXPECT_EQ(CurrentUser()->ChefHatCount() - hatsBefore, awarded ? 1 : 0);
    }
}

TEST_F(Cookie, TheRebuildMakesACookieForEachGoodRecordAndLogsAndSkipsTheRest) {
    Start<CookieDecorationMiniGame>("CookieTest");
    const Ref<CookieDecorationStorage> storage = Stored();
    SequenceGenerationResults noInput("No input");
    storage->GenerateNoInputResults(Session()->GetStep(0), &noInput);
    // This is a copy, not a reference, because SetSerializableData below replaces the record that
    // the cookie came from.
    const CookieDecorationResultData good = storage->SerializableData()->cookies.at(0);

    // Four entries, one of them good. The second points at step 9, which the config does not have,
    // the third has no ring and the fourth no shape. Three errors and one rebuilt cookie show that
    // a bad entry does not stop the rest.
    CookieDecorationRecord record;
    record.cookies.push_back(good);
    record.cookies.push_back(good);
    record.cookies.back().stepIndex = 9;
    record.cookies.push_back(good);
    record.cookies.back().splineModelingData.ringSpline = nullptr;
    record.cookies.push_back(good);
    record.cookies.back().splineModelingData.modelingShape = nullptr;
    storage->SetSerializableData(record);
    SequenceGenerationResults results("Rebuilt");
    storage->GenerateResults(Session()->GetStep(0), &results);
    const auto rebuilt = results.GetResultsForStep(Session()->GetStep(0));
    ASSERT_EQ(rebuilt.size(), 1u);
    EXPECT_EQ(TakeErrors().size(), 3u);

    // A plain cookie is a decoration's look that shows as a result; it is named by its record.
    const auto cookie = rebuilt[0]->GetComponent<GeneratedCookie>();
    ASSERT_TRUE(cookie);
    EXPECT_FALSE(rebuilt[0]->GetComponent<GeneratedAssemblyCookie>());
    EXPECT_TRUE(rebuilt[0]->GetComponent<VisibleAsResultToggle>());
    EXPECT_EQ(cookie->GetGuid(), good.cookieGuid);
    // Has to come before the sizes are read; in the copy test, a cookie that was not prepared
    // reports a height of 0.
    cookie->PrepareForStacking();
    // What lands on a cookie may land anywhere on it, and it carries no cream.
    EXPECT_EQ(cookie->ButterCreamWidth(), 0);
    EXPECT_GT(cookie->Height(), 0.5f);
    const float width = cookie->MinDropTargetRadius();
    EXPECT_GT(width, 0.5f);
    EXPECT_EQ(cookie->MaxDropTargetRadius(), width);
    EXPECT_EQ(cookie->MinDropTargetPercentage(), 1);
    EXPECT_EQ(cookie->MaxDropTargetPercentage(), 1);
    EXPECT_EQ(cookie->GetCakeLayerShape(), CakeLayerShape::Square);
    const auto body = rebuilt[0]->GetComponent<PhysicsBody>();
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->IsPhysicsEnabled());
}

TEST_F(Cookie, ACopyShowsTheIcingButHasNoIdsOrSizesOfItsOwnUntilAsked) {
    Start<CookieDecorationMiniGame>("CookieTest");
    SequenceGenerationResults results("No input");
    Stored()->GenerateNoInputResults(Session()->GetStep(0), &results);
    const auto cookie = results.GetResultsForStep(Session()->GetStep(0)).at(0)->GetComponent<GeneratedCookie>();
    ASSERT_TRUE(cookie);
    ASSERT_TRUE(cookie->GetReferenceId()) << "the step's output";
    ASSERT_TRUE(cookie->TargetDecorationConfig());
    // The original is prepared before it is copied, so the copy's height of 0 shows that sizes are
    // not taken over.
    cookie->PrepareForStacking();
    const auto copy = cookie->InstantiateCopy()->GetComponent<GeneratedCookie>();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->Owner()->ActiveSelf());
    EXPECT_FALSE(copy->GetReferenceId());
    EXPECT_FALSE(copy->TargetDecorationConfig());
    EXPECT_EQ(copy->Height(), 0);
    EXPECT_EQ(copy->GetGuid().size(), 36u);
    EXPECT_NE(copy->GetGuid(), cookie->GetGuid());
}

TEST_F(Cookie, TheOvenGlowsOnceBeforeTheIcingAndALastShapingStepPlaysTheOverviewAlone) {
    AddContent(R"(
Enum ShapedOnly:
  base: MiniGameConfigs
  items:
    CookieDecorationMiniGameConfig Cookie_ShapedOnly:
      use: CookieDecorationGame
      stepConfigs:
        - {stepType: Shaping, stepDuration: 30, cookieMoldingShape: DaruRided_Cookie, exampleSprite: CookieStarExample}
Enum ShapedOnlyChallenges:
  base: MiniGameSequenceConfigs
  items:
    ClassicSequenceConfig CookieShapedOnly:
      cakeConfig: CookieTest
      steps: [{config: Cookie_ShapedOnly, referenceGuid: cookie, baseGameDuration: 30}]
)");
    struct Case {
        const char* challenge;
        int glows;
        bool shapingFinish;
    };
    for (const Case& one : {Case{"CookieTest", 1, true}, Case{"CookieShapedOnly", 0, false}}) {
        const auto game = Start<CookieDecorationMiniGame>(one.challenge);
        const auto timelines = Scenes::FindObject("Cookies")->GetComponents<TimelinePlayer>();
        // The timelines are picked by their place among the object's components, so the count is
        // asserted before indexing. Adding or reordering one means looking again at 2 and 4.
        ASSERT_EQ(timelines.size(), 5u);
        const Ref<TimelinePlayer> shaped = timelines[2], overview = timelines[4];
        const auto glow = Scenes::FindObject("Bake")->GetComponent<ParticleSystem>();
        int glows = 0;
        bool glowing = false, shapedPlayed = false, overviewPlayed = false;
        const auto watch = [&] {
            // Counts rising edges: emitting now but not at the last look. Looks of off, on, on,
            // off add 1, not 2. This has to run before glowing is updated.
            glows += glow->IsEmitting() && !glowing;
            glowing = glow->IsEmitting();
            // The flag stays set once the timeline was seen playing, as it may be over by the time
            // of the checks.
            shapedPlayed |= shaped->IsPlaying();
            overviewPlayed |= overview->IsPlaying();
        };
        while (!game->IsFinished()) {
            // Waits until a step can be worked on, with no transition running, before ending it.
            // The condition calls watch so that the glow and the timelines are observed during the
            // wait.
            ASSERT_TRUE(RunUntil([&] {
                watch();
                return game->IsFinished() || (!game->IsAdvancingStep() && (game->IsShaping() || game->IsIcing()));
            })) << one.challenge;
            if (!game->IsFinished()) game->UiContext()->slideButton.DispatchSliderStopInteractEvent(true);
            // Waits for the step to close as well. Otherwise the next pass could find the same
            // step still open and dispatch to it twice.
            ASSERT_TRUE(RunUntil([&] {
                watch();
                return game->IsFinished() || !(game->IsShaping() || game->IsIcing());
            }));
        }
        EXPECT_EQ(glows, one.glows) << one.challenge;
        EXPECT_EQ(shapedPlayed, one.shapingFinish) << one.challenge;
        EXPECT_TRUE(overviewPlayed) << one.challenge;
        steps.Leave();
    }
}

TEST_F(Cookie, ItsWindowShownWithAnotherContextSaysSoAndStaysUnbound) {
    const auto game = Start<CookieDecorationMiniGame>("CookieTest");
    // Exactly one message is expected. Its end, which tells what was received, is left open.
    EXPECT_THAT(
        ShowWithAnotherContext<CookieDecorationMiniGameWindow>(WindowID::MiniGameCookieDecoration(), game),
        testing::ElementsAre(testing::StartsWith("Expected a CookieDecorationUIData structure in the context for "
                                                 "opening the CookieDecoration minigame window, but received ")));
}

TEST_F(Cookie, AClipboardOfTextMakesEveryStepShowItsTermOnceLoaded) {
    AddContent(R"(
Enum TextedCookies:
  base: MiniGameConfigs
  items:
    CookieDecorationMiniGameConfig Cookie_Texted:
      use: CookieDecorationGame
      clipboardBehaviour: TextOverride
      stepConfigs: [{stepType: Shaping, stepDuration: 5, cookieMoldingShape: DaruRided_Cookie}]
    CookieDecorationConfigOverride Cookie_TextedSteps:
      baseConfig: Cookie_Test
      overrideClipboardBehaviour: true
      clipboardBehaviour: TextOverride
      overrideStepConfigs: true
      stepConfigs: [{stepType: Shaping, stepDuration: 5, cookieMoldingShape: DaruRided_Cookie}]
)");
    // Searches by the common base class because plain configs and overrides are different types,
    // then returns the interface they share. A missing name throws, so a typo shows up as itself
    // and not as a null config.
    const auto find = [](const std::string& name) {
        for (const auto& config : Assets::LoadAll<MiniGameConfigBase>()) {
            if (config->Name() == name) return config.As<ICookieDecorationConfig>();
        }
        throw Error("no {}", name);
    };
    for (const char* name : {"Cookie_Texted", "Cookie_TextedSteps"}) {
        for (const auto& step : find(name)->StepConfigs()) EXPECT_TRUE(step.useTextExample) << name;
    }
    // The override must not write its change into the config it is based on.
    for (const auto& step : find("Cookie_Test")->StepConfigs()) EXPECT_FALSE(step.useTextExample);

    // Loaded where nothing checks it, as the game loads its bundles.
    CookieDecorationMiniGameConfig loaded;
    ASSERT_TRUE(JsonWrapper::TryFromJson(
        R"({"clipboardBehaviour": "TextOverride", "stepConfigs": [{"stepType": "Shaping"}, {"stepType": "Painting"}]})",
        loaded));
    // The size is asserted first because the loop after it would pass on an empty list.
    ASSERT_EQ(loaded.StepConfigs().size(), 2u);
    for (const auto& step : loaded.StepConfigs()) EXPECT_TRUE(step.useTextExample);
}

TEST_F(Cookie, WithoutInputEachShapingStepGetsARoughenedUnicedCookieWithAGuidOfItsOwn) {
    Start<CookieDecorationMiniGame>("CookieTest");
    const Ref<CookieDecorationStorage> storage = Stored();
    std::vector<std::string> guids;
    // The second call replaces the record, so there is one cookie both times, and its guid must be
    // a new one.
    for (int call = 0; call < 2; ++call) {
        SequenceGenerationResults results("No input");
        storage->GenerateNoInputResults(Session()->GetStep(0), &results);
        const auto& cookies = storage->SerializableData()->cookies;
        ASSERT_EQ(cookies.size(), 1u);
        EXPECT_TRUE(cookies[0].paintingResultData.textureData.data.empty());
        guids.push_back(cookies[0].cookieGuid);
        // Builds a ring for the same shape to compare with the stored one; equal points would mean
        // that nothing was roughened.
        NoInputSplineModeller authored(SplineModelingShape::DaruRided_Cookie(), 0, 1);
        EXPECT_NE(cookies[0].splineModelingData.ringSpline->Points(), authored.EditableRingSpline()->Points());
    }
    EXPECT_NE(guids[0], guids[1]);
}

TEST_F(Cookie, AListBeginsWithShapingAndEachPaintingStepIcesAnEarlierShapingStep) {
    const auto step = [](CookieDecorationStepType type, int target = 0) {
        CookieDecorationStepConfig config;
        config.stepType = type;
        config.targetShapeStepIndex = target;
        // Painting steps get no shape here, as they refer to a shaping step by its index.
        if (type == CookieDecorationStepType::Shaping) config.cookieMoldingShape = SplineModelingShape::Ysolde_Cookie();
        return config;
    };
    using enum CookieDecorationStepType;
    // Targets are indices into the same list, counted from 0. Two shaping steps may be iced in
    // reverse, so targets 1 and 0 are accepted, and so is an empty list. The refused lists are, in
    // turn: painting first; a target that is the painting step itself; a shaping step that comes
    // later; an earlier step that is a painting; and a negative index.
    const struct {
        std::vector<CookieDecorationStepConfig> steps;
        bool playable;
    } cases[] = {
        {{}, true},
        {{step(Shaping), step(Painting, 0)}, true},
        {{step(Shaping), step(Shaping), step(Painting, 1), step(Painting, 0)}, true},
        {{step(Painting, 0)}, false},
        {{step(Shaping), step(Painting, 1)}, false},
        {{step(Shaping), step(Painting, 2), step(Shaping)}, false},
        {{step(Shaping), step(Painting, 0), step(Painting, 1)}, false},
        {{step(Shaping), step(Painting, -1)}, false},
    };
    for (const auto& [steps, playable] : cases) EXPECT_EQ(FindCookieStepFault(steps).empty(), playable);
}

}
