/*
 * Plays the two etching games, in which shapes are cut from a slab and either stacked into a tower
 * or collected one a step, and inspects what is stored and rebuilt. A bot of a given style plays
 * most of them; a few tests draw the cut or dispatch the events themselves. The fixture's path is
 * Begin, play, Leave and Rebuild: Begin remembers the step that the other two read. Further tests
 * work on dropped pieces, meshes, colliders, the guideline and materials directly, without a game.
 */
#include "engine/core/Error.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/hud/feedback/GamePrompt.h"
#include "game/minigames/building/etch/EtchMiniGames.h"
#include "game/minigames/building/etch/EtchStackingPhysics.h"
#include "game/minigames/core/sequence/MiniGameSequenceStep.h"
#include "game/ui/buttons/SlideButton.h"
#include "tests/support/StepTest.h"

namespace Corvane::Project {
namespace {

class Etch : public StepTest {
public:
    // Has to be called before Leave or Rebuild, which use the step it remembers. A second call
    // moves them on to the new game's step.
    template <class Game> Ref<Game> Begin(const std::string& challenge) {
        const Ref<Game> game = Start<Game>(challenge);
        step = game->Step();
        return game;
    }

    // Hands out the step's own results, not a copy: a test that alters them alters what Rebuild
    // reads next.
    std::shared_ptr<EtchResults> Leave() {
        steps.Leave();
        return step->GetStorage<EtchBaseStorage>()->SerializableData();
    }

    // Each call generates into a results object of its own, which the fixture keeps. Cakes of an
    // earlier rebuild therefore stay alive and can be compared with those of a later one.
    std::vector<Ref<EtchStackingGeneratedCake>> Rebuild() {
        const auto& results = rebuilds.emplace_back(std::make_shared<SequenceGenerationResults>("Rebuilt"));
        step->DataStorage()->GenerateResults(step, results);
        std::vector<Ref<EtchStackingGeneratedCake>> cakes;
        for (const Ref<SceneObject>& object : results->GetResultsForStep(step))
            cakes.push_back(object->GetComponent<EtchStackingGeneratedCake>());
        return cakes;
    }

    /// What a careful stacker meets under a lamp hung low: when the lamp warning was shown, and when the game ended.
    struct UnderTheLamp {
        Ref<EtchStackingMiniGame> game;
        std::vector<float> warnedAt;
        std::optional<float> finishedAt;
    };

    // Overrides the stacking game with a single step of 45 seconds, whose lamp and warning heights
    // are the arguments. Both events are subscribed to before the bot plays, so that nothing is
    // missed. The reference returned is to the fixture's member, which a second call would go on
    // filling.
    const UnderTheLamp& StackUnderALowLamp(float lampHeight, float warningHeight) {
        // The doubled braces come out as single ones in the content; the two plain pairs take the
        // lamp height and the warning height, in that order.
        AddContent(fmt::format(R"(
EtchStackingConfigOverride LowLamp:
  baseConfig: EtchStacking_Test
  overrideEtchStepConfigs: true
  etchSteps:
    - {{cakeId: EtchTest_Tower, pedestalTemplate: EtchPedestal, platformTemplate: EtchPlatform, cutArea: [0.9, 0.6],
       matchThicknessToWidth: true, stepDuration: 45, maximumHeight: {}, dontHitTheCeilingPromptHeight: {},
       etchMaterialConfigs: [{{material: EtchSponge}}], textReferenceTerm: EtchStacking.Reference}}
)",
                               lampHeight, warningHeight));
        UnderTheLamp& met = underTheLamp;
        met.game = Begin<EtchStackingMiniGame>("LowLamp");
        met.game->OnShowPromptEvent.Subscribe({Unowned, [&](std::shared_ptr<GamePrompt> prompt) {
                                                   // The event can carry a null prompt, so it is
                                                   // checked before its term is read.
                                                   if (prompt && prompt->GetTerm() == "EtchStacking.DontHitTheLamp")
                                                       met.warnedAt.push_back(Time::Now());
                                               }});
        met.game->Finished.Subscribe({Unowned, [&](bool) { met.finishedAt = Time::Now(); }});
        player.style = PlayStyle::Careful;
        steps.bots.Play(player, met.game);
        return met;
    }

    /// Kept by the test, which the game's events reach until it ends.
    UnderTheLamp underTheLamp;
    Ref<MiniGameSequenceStep> step;
    std::vector<std::shared_ptr<SequenceGenerationResults>> rebuilds;
};

/// Each piece's mesh and pose, as the rebuilt cake shows them.
std::vector<std::pair<std::vector<Vector3>, Vector3>> PiecesOf(const Ref<EtchStackingGeneratedCake>& cake) {
    std::vector<std::pair<std::vector<Vector3>, Vector3>> pieces;
    for (const Ref<PolygonTarget>& piece : cake->Pieces())
        pieces.emplace_back(piece->CurrentMesh()->Data().positions, piece->Owner()->LocalPosition());
    return pieces;
}

TEST_F(Etch, TheSparklesOfAFinishedCutMoveWithTheEffectsRootAndTheProgressPuffAsAuthored) {
    Begin<EtchStackingMiniGame>("EtchStackingTest");
    int sparkles = 0, puffs = 0;
    // Inactive effects are searched as well, since an effect may be switched off until its cut.
    // The counts at the end keep the test from passing when none was found.
    for (const Ref<ParticleSystem>& system : Scenes::FindComponents<ParticleSystem>(Inactive::Include)) {
        const Ref<SceneObject> effect = system->Owner();
        if (effect->Name().starts_with("EtchCutSparkle")) {
            ++sparkles;
            // Simulated in the space of their parent, sparkles already in the air travel with it
            // when it moves.
            EXPECT_EQ(system->simulationSpace, effect->Parent());
        } else if (effect->Name().starts_with("EtchCutProgress")) {
            ++puffs;
            EXPECT_FALSE(system->simulationSpace);
        }
    }
    EXPECT_EQ(sparkles, 1);
    EXPECT_EQ(puffs, 1);
}

TEST_F(Etch, ACarefulTowerIsStoredAndRebuiltTheSameFromItsJson) {
    const auto game = Begin<EtchStackingMiniGame>("EtchStackingTest");
    player.style = PlayStyle::Careful;
    steps.bots.Play(player, game);
    const auto record = Leave();
    ASSERT_EQ(record->generationResults.size(), 2u) << "two slabs";
    EXPECT_GE(record->generationResults[1].shapes.size(), 1u);
    EXPECT_EQ(record->generationResults[1].configIndex, 1);
    const auto& shapes = record->generationResults[0].shapes;
    EXPECT_GE(shapes.size(), 3u) << "most pieces land on the tower";
    for (const SerializedEtchResult& shape : shapes) {
        EXPECT_GT(shape.vertices.data.size(), 20u);
        // Three indices to a triangle, with none left over.
        EXPECT_EQ(shape.triangles.data.size() % 3, 0u);
    }
    // A tower: pieces stand on pieces.
    const auto [low, high] = std::ranges::minmax(
        shapes | std::views::transform([](const SerializedEtchResult& shape) { return shape.position.y; }));
    // Pieces that all lay side by side on the stand would have nearly equal heights.
    EXPECT_GT(high, low + 0.1f);

    // Rebuilt before the JSON is read back, to have something to compare with. The record is then
    // written out and parsed into the same step, and the second rebuild shows what survived.
    const auto cake = Rebuild();
    ASSERT_EQ(cake.size(), 2u);
    ASSERT_EQ(cake[0]->Pieces().size(), shapes.size());
    const std::string json = step->DataStorage()->ToJsonRecord().value();
    ASSERT_TRUE(step->DataStorage()->ParseJsonRecord(json).IsSuccess());
    const auto again = Rebuild();
    ASSERT_EQ(again.size(), 2u);
    // The identifier has to survive the JSON as well as the shapes.
    EXPECT_EQ(again[0]->GetGuid(), cake[0]->GetGuid());
    // Stored in half precision, which is close to a thousandth at these sizes.
    const auto before = PiecesOf(cake[0]), after = PiecesOf(again[0]);
    for (size_t i = 0; i < before.size(); ++i) {
        ASSERT_EQ(after[i].first.size(), before[i].first.size());
        for (size_t v = 0; v < before[i].first.size(); ++v)
            ASSERT_LT(Distance(after[i].first[v], before[i].first[v]), 2e-3f) << i << " " << v;
        EXPECT_LT(Distance(after[i].second, before[i].second), 2e-3f) << i;
    }

    // The tower is decorated later: an assembly target, and a visual whose copies own their meshes.
    EXPECT_TRUE(dynamic_cast<IAssemblyTarget*>(again[0].Get()));
    const Ref<SceneObject> copy = again[0]->InstantiateCopy();
    const Ref<EtchStackingGeneratedCake> copied = copy->GetComponent<EtchStackingGeneratedCake>();
    EXPECT_EQ(copied->GetGuid(), again[0]->GetGuid());
    EXPECT_TRUE(copy->ActiveSelf());
    ASSERT_EQ(copied->Pieces().size(), again[0]->Pieces().size());
    for (size_t i = 0; i < copied->Pieces().size(); ++i) {
        const PolygonTarget &source = *again[0]->Pieces()[i], &twin = *copied->Pieces()[i];
        // A different mesh object with the same contents: the copy must not depend on its source's
        // mesh. Its renderer has to point at the new mesh too, while the material stays shared.
        EXPECT_NE(twin.CurrentMesh(), source.CurrentMesh());
        EXPECT_EQ(twin.Renderer()->mesh, twin.CurrentMesh());
        EXPECT_EQ(twin.CurrentMesh()->Data().positions, source.CurrentMesh()->Data().positions);
        EXPECT_EQ(twin.Renderer()->SharedMaterial(), source.Renderer()->SharedMaterial());
    }
}

TEST_F(Etch, ATowerThatReachesTheLampEndsItsStepOnceTheWarningHasBeenRead) {
    // The two heights are so close that the first piece reaches both. One message then serves as
    // warning and as reason, and one shape is stored.
    const UnderTheLamp& met = StackUnderALowLamp(0.2f, 0.15f);
    ASSERT_TRUE(met.finishedAt && met.warnedAt.size() == 1);
    EXPECT_GE(*met.finishedAt - met.warnedAt[0], 2.0f) << "the banner would cover the warning";
    // Plenty of the 45 seconds is left, so it was the lamp that ended the step and not the clock.
    EXPECT_GT(met.game->GetGameTimer().CurrentTime, 10) << "the clock stopped as the tower reached the lamp";
    EXPECT_EQ(Leave()->generationResults.at(0).shapes.size(), 1u);
}

TEST_F(Etch, ATowerWarnedOfTheLampEarlierSaysSoAgainWhenItReachesItAndEndsTheStep) {
    // The warning height of 0.01 is passed by the first piece, the lamp at 0.7 only by a later
    // one. The message therefore comes twice, and the pause before the end is measured from the
    // second.
    const UnderTheLamp& met = StackUnderALowLamp(0.7f, 0.01f);
    ASSERT_TRUE(met.finishedAt);
    EXPECT_GT(met.game->GetGameTimer().CurrentTime, 5) << "the step ended early";
    ASSERT_GE(Leave()->generationResults.at(0).shapes.size(), 2u)
        << "the first piece was to be warned of the lamp, and a later one to reach it";
    ASSERT_EQ(met.warnedAt.size(), 2u) << "once as a warning, once as the reason the step ended";
    EXPECT_GE(*met.finishedAt - met.warnedAt.back(), 2.0f) << "the banner would cover the reason";
}

TEST_F(Etch, AClipboardThatShowsTextMakesEveryStepNameItsShape) {
    // The stacking practice challenge overrides the steps of a game whose clipboard shows text.
    EXPECT_TRUE(Begin<EtchStackingMiniGame>("EtchStackingTest")->CurrentStepConfig().useTextReference);
}

TEST_F(Etch, AnIdleStackerKeepsNothing) {
    const auto game = Begin<EtchStackingMiniGame>("EtchStackingTest");
    player.style = PlayStyle::Idle;
    steps.bots.Play(player, game);
    const auto record = Leave();
    ASSERT_EQ(record->generationResults.size(), 2u);
    EXPECT_TRUE(record->generationResults[0].shapes.empty());
    EXPECT_TRUE(record->generationResults[1].shapes.empty());
    // Discards warnings from the play itself, so that the list below holds only those of the
    // rebuild.
    TakeWarnings();
    EXPECT_TRUE(Rebuild().empty());
    const std::string tail = " has no stored shape(s), possibly due to no input during that etch step. Skipping "
                             "generation of result object.";
    // Each slab without a shape is skipped with a warning of its own, in the order of the steps,
    // instead of giving an empty cake.
    EXPECT_EQ(TakeWarnings(), (std::vector<std::string>{"Etch Cake Result with config index 0" + tail,
                                                        "Etch Cake Result with config index 1" + tail}));
}

TEST_F(Etch, ASloppyStackerStillPlaysToTheEnd) {
    const auto game = Begin<EtchStackingMiniGame>("EtchStackingTest");
    player.style = PlayStyle::Sloppy;
    steps.bots.Play(player, game);
    const auto record = Leave();
    ASSERT_EQ(record->generationResults.size(), 2u);
    // Only the first slab is held to this; how a sloppy player fares on the second is left open.
    EXPECT_FALSE(record->generationResults[0].shapes.empty());
}

TEST_F(Etch, ACollectorKeepsOneCentredPieceAStepAndTheClockTakesTheWholeSlab) {
    // A full game is played in each style, and each must store three cakes of one shape, even
    // where the idle player cuts nothing and the clock does it for him.
    for (const PlayStyle style : {PlayStyle::Careful, PlayStyle::Idle, PlayStyle::Sloppy}) {
        const auto game = Begin<EtchCollectingMiniGame>("EtchCollectingTest");
        EXPECT_FALSE(game->CurrentStepConfig().useTextReference) << "a pictured shape";
        player.style = style;
        steps.bots.Play(player, game);
        const auto record = Leave();
        ASSERT_EQ(record->generationResults.size(), 3u) << int(style);
        for (const EtchCakeResult& cake : record->generationResults) {
            ASSERT_EQ(cake.shapes.size(), 1u) << int(style);
            const SerializedEtchResult& shape = cake.shapes[0];
            // Starting from the infinities, the first vertex sets all three bounds.
            float bottom = Infinity, left = Infinity, right = -Infinity;
            for (const Vector3 v : shape.vertices.data) {
                // Vertices are stored in the piece's own frame, so they are turned and then moved
                // by the stored pose before they are measured.
                const Vector3 placed = shape.position + shape.rotation * v;
                bottom = std::min(bottom, placed.y);
                left = std::min(left, placed.x);
                right = std::max(right, placed.x);
            }
            EXPECT_NEAR(bottom, 0, 0.01f) << "stands on the origin";
            // The edges of a centred piece cancel out: -0.3 and 0.3 add up to 0.
            EXPECT_NEAR(left + right, 0, 0.01f) << "centred";
            // The whole slab is 0.9 wide; a careful loop is narrower.
            if (style != PlayStyle::Sloppy) EXPECT_EQ(right - left > 0.85f, style == PlayStyle::Idle) << right - left;
        }
        EXPECT_EQ(Rebuild().size(), 3u);
    }
}

TEST_F(Etch, AStoredPieceWithABrokenMeshIsLeftOutOfItsCake) {
    const auto game = Begin<EtchCollectingMiniGame>("EtchCollectingTest");
    player.style = PlayStyle::Idle;
    steps.bots.Play(player, game);
    auto record = Leave();
    ASSERT_EQ(record->generationResults.size(), 3u);
    // An index equal to the number of vertices is one past the last: with 30 vertices the valid
    // ones are 0 to 29, and this adds 30. It also leaves the count of indices no longer divisible
    // by three.
    record->generationResults[0].shapes[0].triangles.data.push_back(
        int(record->generationResults[0].shapes[0].vertices.data.size()));
    // The last triangle is now one corner short.
    record->generationResults[1].shapes[0].triangles.data.pop_back();
    // The mesh stays whole here; it is the material that the step does not have.
    record->generationResults[2].shapes[0].materialIndex = 7;
    const auto cakes = Rebuild();
    const auto errors = TakeErrors();
    // Only the unknown material is reported as an error. The two damaged meshes are left out
    // without one.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Cake material with index 7 does not exist for step 2"), std::string::npos);
    ASSERT_EQ(cakes.size(), 3u);
    // The cakes themselves are still made, three of them, each without its piece.
    for (const auto& cake : cakes) EXPECT_TRUE(cake->Pieces().empty());
}

TEST_F(Etch, APieceIsJudgedWithinItsTimeEvenWhenItNeverTouchesAnything) {
    // Without gravity it floats for ever; the cap must still end its drop.
    const auto piece = Spawn(R"(
position: [0, 2, 0]
Rigidbody: {useGravity: false, isKinematic: true}
BoxCollider: {size: [0.2, 0.2, 0.2]}
EtchStackingPhysics: {body: .}
)")
                           ->GetComponent<EtchStackingPhysics>();
    piece->Drop(nullptr, true);
    // Looks 0.2 seconds before the cap and 0.2 after it, so that both a drop ended too soon and
    // one not ended are caught.
    Seconds(piece->MaximumMovementTime() - 0.2f);
    EXPECT_FALSE(piece->HasFinishedDropping());
    Seconds(0.4f);
    EXPECT_TRUE(piece->HasFinishedDropping());
    // Running out of time without having touched anything is a failed drop.
    EXPECT_EQ(piece->DropResult(), EtchDropResult::Bad);
}

TEST_F(Etch, APieceThatSettlesOnTheBaseJoinsATowerAndOneThatFallsOffIsLost) {
    const auto base = Spawn(R"(
position: [0, -0.1, 0]
Rigidbody: {isKinematic: true, useGravity: false}
children: {Top: {tag: EtchStackingBase, BoxCollider: {size: [1, 0.2, 1]}}}
)");
    const auto platform = Spawn("{}");
    // Pieces are made kinematic and hold still where they are put until Drop is called.
    const auto spawnPiece = [&](Vector3 at) {
        const auto made = Spawn(R"(
Rigidbody: {isKinematic: true}
BoxCollider: {size: [0.3, 0.2, 0.3]}
EtchStackingPhysics: {body: ., baseJointConfig: EtchStackingBaseLayer, interconnectedJointConfig: EtchStackingLayer}
)");
        made->SetPosition(at);
        return made->GetComponent<EtchStackingPhysics>();
    };
    // The base's top is at -0.1 + 0.1 = 0 and a piece reaches 0.1 below its middle, so the first
    // falls 0.2 onto it. The second is at x = 3, far beyond the base's edge at 0.5, with nothing
    // under it.
    const auto resting = spawnPiece({0, 0.3f, 0}), lost = spawnPiece({3, 0.3f, 0});
    resting->Drop(platform, true);
    lost->Drop(platform, true);
    ASSERT_TRUE(RunUntil([&] { return resting->HasFinishedDropping() && lost->HasFinishedDropping(); }, 6));
    EXPECT_EQ(resting->DropResult(), EtchDropResult::Good);
    // A piece that has landed gets a proxy and a stack of its own, which counts it as the first,
    // and moves under the platform it was dropped for.
    ASSERT_TRUE(resting->Proxy());
    ASSERT_TRUE(resting->Stack());
    EXPECT_EQ(resting->Stack()->PieceCount(), 1);
    EXPECT_EQ(resting->Owner()->Parent(), platform);
    EXPECT_EQ(lost->DropResult(), EtchDropResult::Bad);
    EXPECT_LT(lost->Body()->Position().y, EtchStackingPhysics::LostHeight);
}

TEST_F(Etch, APieceThatComesToRestOnTheFloorBesideTheStandIsLostEvenWhileItTouchesThePlate) {
    // The floor's top is at -0.6 + 0.1 = -0.5, which is also where the plate below begins: it
    // stands from -0.5 to -0.1, with its side at x = 0.5.
    Spawn(R"(
position: [0, -0.6, 0]
BoxCollider: {size: [6, 0.2, 6]}
)");
    Spawn(R"(
position: [0, -0.3, 0]
Rigidbody: {isKinematic: true, useGravity: false}
children: {Top: {tag: EtchStackingBase, BoxCollider: {size: [1, 0.4, 1]}}}
)");
    const auto platform = Spawn("{}");
    const auto spawnPiece = [&](Vector3 at) {
        const auto made = Spawn(R"(
Rigidbody: {isKinematic: true}
BoxCollider: {size: [0.2, 0.2, 0.2]}
EtchStackingPhysics: {body: ., physicsConfig: CakeLayer_EtchStacking, baseJointConfig: EtchStackingBaseLayer,
                      interconnectedJointConfig: EtchStackingLayer}
)");
        made->SetPosition(at);
        return made->GetComponent<EtchStackingPhysics>();
    };
    // Above the floor's lost height, leant on the plate's side; and one on the plate for comparison.
    const auto fallen = spawnPiece({0.598f, -0.38f, 0}), stacked = spawnPiece({0, 0.2f, 0});
    // The cube is 0.2 wide, so at x = 0.598 its left side is at 0.498, just inside the plate's
    // side at 0.5: it touches from the start. Its bottom, at -0.48, is 0.02 above the floor.
    fallen->Drop(platform, true);
    stacked->Drop(platform, true);
    ASSERT_TRUE(RunUntil([&] { return fallen->HasFinishedDropping() && stacked->HasFinishedDropping(); }, 6));
    // Shows that height did not decide it: the piece lies above the limit and is still judged
    // lost, by where it came to rest.
    EXPECT_GT(fallen->Body()->Position().y, EtchStackingPhysics::LostHeight);
    EXPECT_EQ(fallen->DropResult(), EtchDropResult::Bad);
    EXPECT_FALSE(fallen->Proxy());
    EXPECT_EQ(stacked->DropResult(), EtchDropResult::Good);
    EXPECT_TRUE(stacked->Proxy());
}

TEST_F(Etch, AClockThatRunsOutWhileACutFallsLetsThatCutStand) {
    const auto game = Begin<EtchCollectingMiniGame>("EtchCollectingTest");
    // The cutter takes a stroke only once the slab is ready, so the press has to wait for it.
    player.Await("the slab", [&] { return game->IsReadyToCut(); }, 20);
    const auto at = [&](float t) {
        // Goes round 1.1 times, so that the stroke runs past its own start and closes the loop.
        // Halfway, at t = 0.5, it has turned 0.55 of a circle, about 3.46 radians.
        const float angle = t * 1.1f * 6.2832f;
        return Spot(
            game->Cutter()->CutTarget()->GetWorldPlanePosition({std::cos(angle) * 0.2f, std::sin(angle) * 0.15f}));
    };
    player.Press(at(0));
    player.Trace(1, at);
    player.Release();
    // The case depends on this: the cut has to be under way, and not yet judged, when the clock is
    // run down.
    ASSERT_TRUE(game->Cutter()->IsGenerating() || game->IsDropping());
    // The clock runs out a frame later, with the player's piece still on its way down.
    game->GetGameTimer().CurrentTime = 0.01f;
    steps.bots.Play(player, game);
    const auto record = Leave();
    ASSERT_EQ(record->generationResults.size(), 3u);
    const auto& first = record->generationResults[0].shapes;
    ASSERT_EQ(first.size(), 1u) << "no whole slab as well";
    float left = Infinity, right = -Infinity;
    for (const Vector3 v : first[0].vertices.data) {
        left = std::min(left, v.x);
        right = std::max(right, v.x);
    }
    // The loop drawn is about 0.4 wide and the slab 0.9, so 0.6 tells them apart.
    EXPECT_LT(right - left, 0.6f) << "the player's own loop, not the slab";
}

TEST_F(Etch, AClockThatRunsOutWhileAFailedCutRestartsTakesTheWholeSlabOnceItIsBack) {
    // The clock is run down either between the start and the end of the cut or after its end,
    // while the step restarts. Both orders must come to the same result.
    for (const bool duringTheCut : {false, true}) {
        const auto game = Begin<EtchCollectingMiniGame>("EtchCollectingTest");
        player.Await("the slab", [&] { return game->IsReadyToCut(); }, 20);
        // A cut whose piece never got its shape: the slab comes back for another.
        const Ref<PolygonTarget> broken = SceneObject::Create("Broken")->AddComponent<PolygonTarget>();
        // The cut's events are dispatched by hand, without a stroke, so that it can end with a
        // piece that has no mesh.
        game->Cutter()->OnCutStartedEvent.Dispatch(game->Cutter()->CutTarget());
        if (duringTheCut) game->GetGameTimer().CurrentTime = 0.01f;
        player.Wait(0.1f);
        game->Cutter()->OnCutFinishedEvent.Dispatch({broken});
        // The flag is up during a restart as well, although the step's index does not change.
        ASSERT_TRUE(game->IsAdvancingStep()) << "restarting";
        if (!duringTheCut) game->GetGameTimer().CurrentTime = 0.01f;
        // Nobody cuts again: the clock's end takes the whole slab, and the game goes on to the next step.
        player.Await("the next step", [&] { return game->CurrentStepIndex() == 1; }, 10);
        EXPECT_EQ(game->CurrentStepIndex(), 1) << duringTheCut;
        const auto record = Leave();
        ASSERT_FALSE(record->generationResults.empty());
        // Exactly one shape: the failed cut left nothing, and the slab was taken once.
        ASSERT_EQ(record->generationResults[0].shapes.size(), 1u);
        float left = Infinity, right = -Infinity;
        for (const Vector3 v : record->generationResults[0].shapes[0].vertices.data) {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
        }
        EXPECT_GT(right - left, 0.85f) << "the whole slab";
    }
}

TEST_F(Etch, ThePedestalSlidesOutByItsBodyAndTheNextSlidesInFromTheOtherSide) {
    const auto game = Begin<EtchStackingMiniGame>("EtchStackingTest");
    const Ref<SceneObject> first = game->PedestalInstance();
    ASSERT_TRUE(game->PedestalInstanceRigidbody()) << "the scene slides by the body";
    player.Await("the slab", [&] { return game->IsReadyToCut(); }, 20);
    // Acts as if the player had pushed the slider to its end, which finishes the step without a
    // cut.
    game->UiContext()->slideButton.DispatchSliderStopInteractEvent(true);
    float fastest = 0, furthest = 0;
    const bool sliding = RunUntil(
        [&] {
            // Fetched on every frame, since the pedestal is replaced between the steps and may
            // have no body for a while.
            if (const auto body = game->PedestalInstanceRigidbody())
                fastest = std::max(fastest, std::abs(body->Velocity().x));
            // Followed only while the first pedestal is active, so the value left is the last
            // place it was seen at, and not where it may be put afterwards.
            if (first->ActiveSelf()) furthest = first->Position().x;
            // The index alone changes before the next pedestal has arrived; the slide has to be
            // over too.
            return game->CurrentStepIndex() == 1 && !game->IsTweeningPedestal();
        },
        20);
    ASSERT_TRUE(sliding);
    // Seen last in the turned frame of the overview, which the next step turns back.
    EXPECT_NEAR(furthest, 2, 0.01f) << "out to the right";
    EXPECT_NEAR(game->PedestalInstance()->Position().x, 0, 1e-3f) << "in from the left";
    EXPECT_GT(fastest, 1) << "the body travelled rather than jumped";
}

TEST_F(Etch, TheWindowGivesTheStackerItsClipboardWithTheStepsWords) {
    const auto stacking = Begin<EtchStackingMiniGame>("EtchStackingTest");
    ASSERT_TRUE(stacking->GetClipboardContext());
    const auto lines = stacking->GetClipboardContext()->GetTextElements();
    ASSERT_EQ(lines.size(), 1u) << "the words replace whatever the board held";
    EXPECT_EQ(lines[0].term, "EtchStacking.Reference");
    // Without these two the game could set the words but not make the board redraw or move.
    EXPECT_TRUE(stacking->ClipboardRefresh() && stacking->ClipboardAnimation());
}

TEST_F(Etch, ARestartInPlayLeavesNoSliderThatCouldEndTheNextGameBeforeItStarts) {
    const auto stopped = Begin<EtchStackingMiniGame>("EtchStackingTest");
    player.Wait(1);
    // Only paused, not left: the session below begins while this game is still in the middle of
    // its step.
    stopped->PauseMiniGame();
    // As the pause's restart does: the game is stopped in play, and the session begun again.
    steps.Begin(FindChallenge("EtchStackingTest"));
    const auto game = CheckedCast<EtchStackingMiniGame>(steps.Load());
    player.Wait(1);
    for (const Ref<SlideButton>& button : Scenes::FindComponents<SlideButton>()) {
        // Goes over every slider found in the scene, including one that the stopped game might
        // have left behind.
        const Ref<Slider> slider = button->GetSlider();
        // Drags a little past the end of the track, at 1.05 of its width, so that a slider that
        // still answered would be pushed to the full.
        player.Drag(slider->HandleRect(), Spot::On(slider->Owner(), {1.05f, 0.5f}));
    }
    // Leaves time for a slide to take effect, so that the checks below do not pass merely by
    // coming early.
    player.Wait(3);
    EXPECT_FALSE(game->HasStarted());
    EXPECT_EQ(game->CurrentStepIndex(), 0);
    steps.Start();
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_EQ(game->CurrentStepIndex(), 0);
    // A slide that reached a game already gone could also show up as a logged error.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(Etch, TheWindowGivesTheCollectorItsClipboardWithThePicture) {
    const auto collecting = Begin<EtchCollectingMiniGame>("EtchCollectingTest");
    ASSERT_TRUE(collecting->GetClipboardContext());
    EXPECT_TRUE(collecting->GetClipboardContext()->GetTextElements().empty()) << "a picture, not words";
    // A cast to a reference throws if the context is of another type, so it checks the type along
    // the way.
    EXPECT_TRUE(dynamic_cast<EtchCollectingUiContext&>(*collecting->UiContext()).IsTargetVisible());
}

TEST_F(Etch, ConvexCollidersFallBackToTheWholeMeshAndARebuildReplacesThem) {
    // A flat triangle has no volume, so no hulls.
    MeshData flat;
    flat.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    flat.indices = {0, 1, 2};
    const Ref<Mesh> source = MakeAsset<Mesh>(flat);
    const auto object = Spawn("DynamicHullmarkColliders: {}");
    const auto colliders = object->GetComponent<DynamicHullmarkColliders>();
    colliders->SetMesh(source);
    colliders->GenerateColliders();
    ASSERT_EQ(colliders->Colliders().size(), 1u);
    // With no hull to use, the one collider takes the source mesh itself, not a copy.
    EXPECT_EQ(colliders->Colliders()[0]->mesh, source);
    EXPECT_EQ(colliders->Colliders()[0]->Owner()->Name(), "Convex Collider");
    EXPECT_TRUE(colliders->Colliders()[0]->convex);
    colliders->GenerateColliders();
    EXPECT_EQ(colliders->Colliders().size(), 1u);
    // The list is right at once, but the replaced object leaves the hierarchy a little later, so
    // the children are counted after a wait.
    Seconds(0.05f);
    EXPECT_EQ(object->ChildCount(), 1) << "the first set went";
    // The first collider used this very mesh, so clearing that collider away must not destroy it.
    EXPECT_EQ(source->Data().positions.size(), 3u) << "the source survives";

    // A solid piece: the synchronous precompute has its hulls when it returns, and applying twice gives the same.
    MeshData box;
    // The three bits of the index choose the signs of x, y and z: corner 5 is binary 101, which
    // gives 0.2, -0.2, 0.2.
    for (int i = 0; i < 8; ++i)
        box.positions.push_back({i & 1 ? 0.2f : -0.2f, i & 2 ? 0.2f : -0.2f, i & 4 ? 0.2f : -0.2f});
    // Two triangles for each of the six sides, 36 indices in all.
    box.indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                   2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    colliders->SetMesh(MakeAsset<Mesh>(box));
    // With false the work is done before the call returns, so the result can be applied on the
    // next line without waiting.
    EXPECT_TRUE(colliders->PreComputeColliders(false).IsCompleted());
    colliders->ApplyPrecomputedColliders();
    const size_t hulls = colliders->Colliders().size();
    EXPECT_GE(hulls, 1u);
    // Tells real hulls from the fallback, which would have used the source mesh.
    EXPECT_NE(colliders->Colliders()[0]->mesh, colliders->GetMesh());
    // Applying the same result again replaces the colliders instead of doubling them.
    colliders->ApplyPrecomputedColliders();
    EXPECT_EQ(colliders->Colliders().size(), hulls);
}

TEST_F(Etch, BakedCollidersHoldTheirHullsAndInstances) {
    AddContent(R"(
HullmarkColliderMeshData TestHulls: {bakedMeshes: [StandPlate]}
)");
    const auto object = Spawn(R"(
BakedHullmarkCollider: {bakedMeshes: TestHulls, meshColliders: [Hull]}
children: {Hull: {MeshCollider: {mesh: StandPlate, convex: true}, BakedHullmarkColliderInstance: {colliderOwner: .., meshCollider: .}}}
)");
    const auto baked = object->GetComponent<BakedHullmarkCollider>();
    ASSERT_TRUE(baked->BakedMeshes());
    EXPECT_EQ(baked->BakedMeshes()->bakedMeshes.size(), 1u);
    ASSERT_EQ(baked->MeshColliders().size(), 1u);
    // The link runs both ways: the owner lists its instances, and each instance names its owner.
    // The content has to set both ends.
    EXPECT_EQ(baked->MeshColliders()[0]->ColliderOwner(), baked);
    EXPECT_TRUE(baked->MeshColliders()[0]->GetMeshCollider());
}

TEST_F(Etch, ARegeneratedPieceIsBuiltAgainAtOnceFromItsOutline) {
    const auto piece = Spawn("{use: EtchPiece}")->GetComponent<PolygonTarget>();
    const std::vector<Vector2> outline{{-0.2f, -0.1f}, {0.2f, -0.1f}, {0.25f, 0.15f}, {-0.2f, 0.1f}};
    PropertyBlockMaterialPair pair{piece->Renderer()->SharedMaterial(), {}};
    // Asked for on the calling thread, so the task is complete on return and the mesh can be read
    // at once.
    ASSERT_TRUE(piece->GenerateMesh(outline, 0, pair, true, false, -Infinity, true, false).IsCompleted());
    const auto first = piece->CurrentMesh()->Data().positions;
    ASSERT_TRUE(piece->Regenerate().IsCompleted());
    // Regenerate takes no outline: it works from the one the piece kept. The comparison is exact,
    // so the generation has to give the same vertices for the same outline.
    EXPECT_EQ(piece->CurrentMesh()->Data().positions, first) << "the same outline, the same piece";
    EXPECT_EQ(piece->CurrentPath(), outline);
    ASSERT_TRUE(piece->RegenerateDebug().IsCompleted());
    // The debug form makes a simpler rim, which shows as fewer vertices from the same outline.
    EXPECT_LT(piece->CurrentMesh()->Data().positions.size(), first.size()) << "a square rim";
    EXPECT_TRUE(piece->GetPolygonGeneratedShape());
}

TEST_F(Etch, TheGuidelineFadesInAndOutInTurnAndTheLastShowWins) {
    const auto object = Spawn("{SpriteRenderer: {}, EtchStackingGuideline: {spriteRenderer: .}}");
    const auto guideline = object->GetComponent<EtchStackingGuideline>();
    const auto renderer = object->GetComponent<SpriteRenderer>();
    guideline->Initialize();
    // A Hide with no Show before it must leave the sprite off and clear, not start a fade.
    guideline->Hide();
    Seconds(0.6f);
    EXPECT_FALSE(renderer->Enabled()) << "never shown, so nothing to hide";
    EXPECT_EQ(renderer->color.a, 0);

    guideline->Show(nullptr, 0.3f, {0.1f, 0.2f, -0.45f});
    // Comes while the first fade has hardly begun, so it has to wait its turn. The first size is
    // still there after 0.25 seconds, the second has replaced it by 0.6, and it is fully visible
    // at 1.1.
    guideline->Show(nullptr, 0.5f, {-0.1f, 0, -0.45f});
    Seconds(0.25f);
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_NEAR(object->LocalScale().x, 0.3f, 1e-5f) << "the second waits for the first to fade in";
    Seconds(0.35f);
    EXPECT_NEAR(object->LocalScale().x, 0.5f, 1e-5f);
    // Asked for at -0.45 and placed at -0.46, 0.01 nearer than requested.
    EXPECT_NEAR(object->LocalPosition().z, -0.46f, 1e-5f) << "a little in front of the slab";
    Seconds(0.5f);
    EXPECT_NEAR(renderer->color.a, 1, 1e-4f);
    guideline->Hide();
    Seconds(0.6f);
    EXPECT_FALSE(renderer->Enabled());
}

TEST_F(Etch, AGenerationThatANewerOneReplacesOrWhosePieceGoesAppliesNothing) {
    const auto piece = Spawn("{use: EtchPiece}")->GetComponent<PolygonTarget>();
    PropertyBlockMaterialPair pair{piece->Renderer()->SharedMaterial(), {}};
    const std::vector<Vector2> wide{{-0.4f, -0.1f}, {0.4f, -0.1f}, {0.4f, 0.1f}, {-0.4f, 0.1f}};
    const std::vector<Vector2> narrow{{-0.1f, -0.1f}, {0.1f, -0.1f}, {0.1f, 0.1f}, {-0.1f, 0.1f}};
    // The older one ends last: on a worker, after the newer one was made at once.
    const Task<> first = piece->GenerateMesh(wide, 0, pair, true, true, -Infinity, true, false);
    const Task<> second = piece->GenerateMesh(narrow, 0, pair, true, false, -Infinity, true, false);
    ASSERT_TRUE(second.IsCompleted());
    // Waits for the older task as well: only once it has ended can its result be seen to have been
    // dropped.
    ASSERT_TRUE(RunUntil([&] { return first.IsCompleted() && second.IsCompleted(); }, 10));
    // A moment more, in case the older result were applied after its task had completed.
    Seconds(0.1f);
    ASSERT_TRUE(piece->CurrentMesh());
    // The newer outline is 0.2 wide and the older 0.8, so the width tells which of them is on the
    // piece.
    EXPECT_LT(piece->CurrentMesh()->LocalBounds().size.x, 0.25f) << "the newer, narrower outline stands";
    EXPECT_EQ(piece->CurrentPath(), narrow);

    // A piece that goes while its mesh is made takes the generation with it, quietly.
    const auto doomed = Spawn("{use: EtchPiece}")->GetComponent<PolygonTarget>();
    const Task<> orphan = doomed->GenerateMesh(wide, 0, pair, true, true, -Infinity, true, false);
    // The owner goes while the worker still has the mesh in hand; when that work ends, there is no
    // piece left to apply it to.
    Destroy(doomed->Owner());
    Seconds(0.5f);
    EXPECT_FALSE(doomed);
}

TEST(EtchMaterials, APieceTakesTheColoursAndDirtinessOfEarlierMixesAndWithoutThemOnlyLosesThoseProperties) {
    const Ref<SceneObject> outputs = SceneObject::Create("Outputs");
    const Ref<ColorOutputManager> colors = outputs->AddComponent<ColorOutputManager>();
    // Only slot 2 gets a colour and only recipe 1 a consistency, so slot 5 and recipe 3 serve
    // below as the ones without a result.
    colors->StoreColorForSlot(ColorSlot::Slot2, Color(0.2f, 0.4f, 0.6f, 1));
    const Ref<MixConsistencyOutputManager> mixes = outputs->AddComponent<MixConsistencyOutputManager>();
    mixes->Store(1, 0.7f);

    EtchMaterialConfig config;
    config.applyColorOutput = true;
    config.colorSlot = ColorSlot::Slot2;
    config.applyCreamColorOutput = true;
    config.creamColorSlot1 = ColorSlot::Slot2;
    config.creamColorSlot2 = ColorSlot::Slot5;
    config.applyMixConsistency = true;
    config.mixRecipeIndex = 1;

    const PropertyBlock full = EtchMaterialHelper(colors, mixes).GetPropertyBlockMaterialPair(config).block;
    EXPECT_EQ(full.GetColor("_BaseColor"), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(full.GetColor("_CreamColor0"), Color(0.2f, 0.4f, 0.6f, 1));
    // An empty slot falls back to white; the property is still set.
    EXPECT_EQ(full.GetColor("_CreamColor1"), Color::White) << "a slot nothing was mixed into";
    EXPECT_FLOAT_EQ(full.GetFloat("_DirtyState"), 0.7f);
    EXPECT_FLOAT_EQ(full.GetFloat("_Dirty"), 1);

    // The dirt effect stays on, because there is a manager to ask, but a recipe that was not mixed
    // counts as quite clean: 0.
    config.mixRecipeIndex = 3;
    const PropertyBlock unmixed = EtchMaterialHelper(colors, mixes).GetPropertyBlockMaterialPair(config).block;
    EXPECT_FLOAT_EQ(unmixed.GetFloat("_DirtyState"), 0);
    EXPECT_FLOAT_EQ(unmixed.GetFloat("_Dirty"), 1);

    // Without managers the colours are not set at all, so the material keeps its own, and the dirt
    // effect reads as off.
    const PropertyBlock missing = EtchMaterialHelper().GetPropertyBlockMaterialPair(config).block;
    EXPECT_FALSE(missing.Has("_BaseColor"));
    EXPECT_FALSE(missing.Has("_CreamColor0"));
    EXPECT_FLOAT_EQ(missing.GetFloat("_Dirty"), 0);
    EXPECT_FLOAT_EQ(missing.GetFloat("_DirtyState"), 0);
}

}
}
