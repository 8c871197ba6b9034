/*
 * Drives the reveal of a finished cake: a shared fixture opens a session, takes its sequence and
 * results object, and loads the reveal scene. The tests then send requests through the reveal
 * context and read the scene some frames or seconds later. The results object belongs to the
 * session and is lent to the scene, so a test can hang children under it or check where it returns
 * to. The table-driven test at the end needs no scene and checks the weight calculation alone.
 */
#include "engine/animation/animator/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/minigames/core/cakes/CakeBuilder.h"
#include "game/minigames/core/cakes/IRevealable.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "game/minigames/core/storage/SequenceGenerationResults.h"
#include "game/multiplayer/judging/reveal/RevealCamera.h"
#include "game/multiplayer/judging/reveal/RevealService.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project {
namespace {

// Notes when it was asked to fire and answers whether it had an effect to show, so that a test can
// read the reveal's schedule back.
struct Candle final : Component, IRevealable {
    bool TryDispatchRevealEvent() override {
        litAt = Time::Now();
        return hasWick;
    }

    bool hasWick = false;
    float litAt = -1;
};

}

class Reveal : public GameTest, public Object {
public:
    Reveal() {
        launch.withoutMenus = true;
        Boot();
        // Has to come before the lookups below, which read the sequence that this session makes
        // current.
        Svc::GameController()->StartSession(Assets::Load<MiniGameSequenceConfig>("Mariachi"), false, false);
        sequence = Svc::GameController()->CurrentMiniGameSequence();
        results = sequence->GenerationResults()->ReparentableTransform();
        context = Svc::Reveal()->Context();
        scene = LoadScene("SpReveal");
    }

    Ref<MiniGameSequence> sequence;
    Ref<SceneObject> results;
    Ref<RevealContext> context;
    Ref<Scene> scene;
};

TEST_F(Reveal, ShowsOneCakeAtATimeAndGivesItBack) {
    // Taken before a cake is requested, since the results may hang elsewhere while they are on
    // show.
    const Ref<SceneObject> home = results->Parent();
    // The requests are sent twice, yet the counts below stay at one: a repeat must not add a
    // second cake or example.
    for (int i = 0; i < 2; ++i) {
        context->DispatchInstantiateResultPreview(sequence->Config());
        context->DispatchInstantiateCake(sequence);
    }
    Frames(2);
    EXPECT_EQ(Scenes::FindComponents<BuiltCake>().size(), 1u);
    EXPECT_EQ(Scenes::FindObject("Example")->ChildCount(), 1);
    EXPECT_TRUE(results->ActiveInHierarchy());

    // Unloading the scene that borrowed the results must not take them along: they return to their
    // old parent, switched off.
    Scenes::Unload(scene);
    Frames(3);
    ASSERT_TRUE(results);
    EXPECT_EQ(results->Parent(), home);
    EXPECT_FALSE(results->ActiveSelf());
}

TEST_F(Reveal, SpreadsTheEffectsOverThoseThatHaveOneAndEnds) {
    std::vector<Ref<Candle>> candles;
    for (const bool hasWick : {true, false, true, false}) {
        candles.push_back(SceneObject::Create("Candle", results)->AddComponent<Candle>());
        candles.back()->hasWick = hasWick;
    }
    int endings = 0;
    context->RevealEnded.Subscribe({this, [&] { ++endings; }});
    context->DispatchInstantiateCake(sequence);
    context->DispatchRevealStarted();
    Seconds(1);
    // Times are measured from this second start, and the two starts together still end the reveal
    // once.
    context->DispatchRevealStarted();
    const float start = Time::Now();
    Seconds(10);

    // An effect that fires holds the next one back by half a second, one without a wick does not:
    // the first fires at 3.9, the second is asked at 4.4 and has none, so the third follows at 4.4
    // and the fourth at 4.9.
    const float expected[] = {3.9f, 4.4f, 4.4f, 4.9f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(candles[i]->litAt - start, expected[i], 0.08f) << i;
    EXPECT_EQ(endings, 1);
}

TEST_F(Reveal, LeansBackForTheCakeAsItStandsOnShow) {
    // Put aside, the results lie far below where they will be shown.
    results->SetLocalPosition({0, -50, 0});
    Instantiate(Assets::Load<SceneObject>("SumoIdealCake"), results)->SetLocalScale(Vector3(3));
    context->DispatchInstantiateCameraSetup(sequence);
    Frames();
    context->DispatchInstantiateCake(sequence);
    EXPECT_EQ(Scenes::FindObject("Pan")->GetComponent<Animator>()->LayerWeight(2), 1);
}

TEST(RevealCameraWeight, FollowsTheHeightBetweenItsBoundsEvenWhenTheyAreEqual) {
    // Each row is top, low, high and the weight expected. A top of 2 between 1 and 3 gives (2 - 1)
    // / (3 - 1) = 0.5, and tops outside are held to 0 or 1. Equal bounds leave no span to divide
    // by: a top on them gives 0, one above gives 1.
    const float cases[][4] = {{0.5f, 1, 3, 0}, {2, 1, 3, 0.5f}, {4, 1, 3, 1}, {0, 0, 0, 0}, {2, 1, 1, 1}};
    for (const auto& [top, low, high, weight] : cases)
        EXPECT_EQ(RevealCameraWeightController::TallCakeWeight(top, low, high), weight);
}

}
