/*
 * Checks how the next challenge is drawn or forced, and how the reveal scene presents it. The draw
 * is tested as a plain function over indices. The fixture boots the game and registers a reveal
 * context whose first config is the drawn one, and the scene test then loads the scene and follows
 * the context's events from the animation to the end of the introduction.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/scene/Scene.h"
#include "framework/core/services/ServiceLocator.h"
#include "game/boot/SplashScreen.h"
#include "game/flow/worldmap/CountryConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/multiplayer/challenge/MpChallengeReveal.h"
#include "game/multiplayer/session/LocationProvider.h"
#include "game/ui/windows/WindowService.h"
#include "tests/support/Finger.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project {

TEST(LocationDraw, NeverRepeatsTheLastOneNorTheOneBeforeItAndSkipsWhatCannotBePlayed) {
    const auto all = [](int) { return true; };
    struct Case {
        int count;
        std::optional<int> previous;
        std::function<bool(int)> playable;
        std::set<int> possible;
    };
    // Indices wrap around: after 2 of 5, both 2 and 1 are ruled out, which leaves 3, 4 and 0. With
    // only two places just the previous one is ruled out. If the previous one is the only one
    // playable it comes again, and -1 means that there is nothing to draw.
    const Case cases[] = {
        {4, std::nullopt, all, {0, 1, 2, 3}},
        {2, 0, all, {1}},
        {2, 1, all, {0}},
        {3, 1, all, {2}},
        {5, 2, all, {3, 4, 0}},
        {5, 2, [](int i) { return i != 3; }, {4, 0}},
        // Nothing that the offset reaches can be played: any other that can.
        {3, 1, [](int i) { return i != 2; }, {0}},
        {3, 1, [](int i) { return i == 1; }, {1}},
        {3, 1, [](int) { return false; }, {-1}},
        {0, std::nullopt, all, {-1}},
    };
    for (const Case& c : cases) {
        std::set<int> drawn;
        // Sixty draws make a missing index very unlikely: with four equal chances, one is left out
        // about once in eight million runs. Comparing whole sets shows both that nothing forbidden
        // is drawn and that everything allowed can be.
        for (int i = 0; i < 60; ++i) drawn.insert(LocationProvider::Draw(c.count, c.previous, c.playable));
        EXPECT_EQ(drawn, c.possible) << c.count << " after " << c.previous.value_or(-1);
    }
}

class ChallengeReveal : public GameTest, public Object {
public:
    ChallengeReveal() {
        launch.withoutMenus = true;
        Boot();
        if (const Ref<SplashScreen> splash = SplashScreen::Instance()) splash->Hide();
        const Ref<CountryConfig> mexico = CountryConfig::Mexico();
        std::vector<Ref<MiniGameSequenceConfig>> configs = mexico->GetMiniGameSequenceConfigs();
        // The last that a room can draw: a debug build lists the development cakes after it.
        drawn = *std::ranges::find_if(configs | std::views::reverse,
                                      [](const auto& config) { return !config->IsRemovedFromMultiplayerPool(); });
        // The drawn config moves to the front and the others keep their order, as the context is
        // expected to select the first.
        std::ranges::stable_partition(configs, [&](const auto& config) { return config == drawn; });
        context = std::make_shared<MpChallengeRevealContext>(configs, mexico);
        // Registered before a test loads the scene, so that it can be found from the start.
        ServiceLocator::RegisterInstance<MpChallengeRevealContext>(context.get());
        context->ShowUi.Subscribe({this, [this] { ++shown; }});
        context->FinishShowingUi.Subscribe({this, [this] { ++finished; }});
    }
    // The locator was given a raw pointer. It is removed in the destructor's body, while the
    // shared pointer member still keeps the context alive.
    ~ChallengeReveal() override { ServiceLocator::RemoveInstance<MpChallengeRevealContext>(context.get()); }

    Ref<MiniGameSequenceConfig> drawn;
    std::shared_ptr<MpChallengeRevealContext> context;
    int shown = 0, finished = 0;
};

TEST_F(ChallengeReveal, TheDrawnCakeStandsInFrontAndTheScreenComesBeforeTheIntroduction) {
    LoadScene("MpChallengeReveal");
    Frames(2);
    const auto stands = Scenes::FindComponents<MpChallengeRevealCake>();
    ASSERT_EQ(stands.size(), 4u);
    const int cakes = int(context->Configs().size());
    for (const auto& stand : stands) {
        const bool filled = stand->Owner()->FindDescendant("Visual")->ChildCount() > 0;
        // The stand named "Back" is filled only from the fourth cake on: with three configs it
        // stays empty while the other three stands are filled.
        EXPECT_EQ(filled, stand->Owner()->Name() != "Back" || cakes > 3) << stand->Owner()->Name();
    }
    EXPECT_EQ(context->SelectedMinigameSequenceConfig(), drawn);

    context->DispatchStartRevealAnimation();
    // Together with the next wait this brackets the event: not yet after 0.9 seconds, but there
    // after 1.1.
    Seconds(0.9f);
    EXPECT_EQ(shown, 0);
    Seconds(0.2f);
    ASSERT_EQ(shown, 1);
    Svc::Window()->Open(WindowID::MpChallengeReveal(), Held<MpChallengeRevealContext>(context));
    Seconds(4);
    EXPECT_EQ(finished, 0) << "Tavia introduces the cake first";
    Finger finger(application);
    // The number of taps that the introduction takes is left open. The loop ends at the first
    // finish, and the limit of 20 keeps a stuck introduction from running forever.
    for (int tap = 0; tap < 20 && !finished; ++tap) {
        finger.Tap(Vector2(270, 480));
        Seconds(1);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(shown, 1);
}

}

namespace Corvane::Project {

TEST_F(ChallengeReveal, AForcedChallengeIsPlayedWhateverItIsUntilTheDrawIsBack) {
    const Ref<ILocationProvider> provider = Svc::LocationProvider();
    ASSERT_TRUE(provider);
    const auto freeform = MiniGameSequenceConfigs::GetFreeformSequenceConfigs();
    const Ref<MiniGameSequenceConfig> forced =
        freeform.empty() ? Ref<MiniGameSequenceConfig>(drawn) : Ref<MiniGameSequenceConfig>(freeform.front());
    provider->ForceLocation(forced);
    EXPECT_TRUE(provider->HasForcedLocation());
    EXPECT_EQ(provider->Provide(), forced);
    // Asked twice, because providing a forced challenge must not use it up.
    EXPECT_EQ(provider->Provide(), forced);
    // Null lifts the force, and the next challenge comes from the ordinary draw, which is expected
    // to give a classic sequence.
    provider->ForceLocation(nullptr);
    const Ref<MiniGameSequenceConfig> drawnNow = provider->Provide();
    ASSERT_TRUE(drawnNow);
    EXPECT_TRUE(drawnNow.Is<ClassicSequenceConfig>());
}

}
