/*
 * Loads the results scenes on top of a started session and checks the winner's cake, the camera
 * rig and the leaderboard together. The fixture makes its own MpResultsContext the current one,
 * and tests either dispatch on it directly or hand it to the results window, which raises the
 * leaderboard event itself after a wait. Tests that need a ranking replace the sample scores
 * before opening the window. Positions are read from the main camera, so frames must pass after a
 * change of rig.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/graphics/Text.h"
#include "game/boot/SplashScreen.h"
#include "game/minigames/core/cakes/CakeBuilder.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "game/multiplayer/judging/results/MpResults.h"
#include "game/ui/windows/WindowService.h"
#include "presentation/cameras/CremioCameraService.h"
#include "presentation/cameras/VirtualizedCamera.h"
#include "tests/support/Finger.h"
#include "tests/support/GameTest.h"
#include "tests/support/Guest.h"
#include "tests/support/SampleScores.h"

namespace Corvane::Project {

class ResultsScene : public GameTest {
public:
    ResultsScene() {
        launch.withoutMenus = true;
        Boot();
        if (const Ref<SplashScreen> splash = SplashScreen::Instance()) splash->Hide();
        // The context is a member with an initializer, so it already exists here. It is made
        // current before the scenes load, so that they come up with it in place.
        SetCurrentResultsContext(context.get());
        Svc::GameController()->StartSession(Assets::Load<MiniGameSequenceConfig>("Mariachi"), false, false);
        LoadScene("MpResults");
        LoadScene("RevealSet");
        Frames(30);
    }
    // The current context was set as a plain pointer. This body runs before the members are
    // destroyed, so the pointer is cleared while the context still exists.
    ~ResultsScene() override { SetCurrentResultsContext(nullptr); }

    std::shared_ptr<MpResultsContext> context = std::make_shared<MpResultsContext>();
};

TEST_F(ResultsScene, TheWinnersCakeStandsInViewAndTheCameraFramesTheRanking) {
    const Ref<MpResultsCamera> rig = Scenes::FindComponent<MpResultsCamera>();
    ASSERT_TRUE(rig);
    const Vector3 view = Svc::Camera()->MainCamera()->Owner()->Position();
    EXPECT_NEAR(view.z, -6.8f, 0.01f) << "the results scene starts on its own view";

    context->DispatchInstantiateCake(Svc::GameController()->CurrentMiniGameSequence());
    // The first cake is there at once, with no frame in between. After the second dispatch a frame
    // passes before counting, which leaves time for the old cake to go.
    EXPECT_EQ(Scenes::FindComponents<BuiltCake>().size(), 1u);
    context->DispatchInstantiateCake(Svc::GameController()->CurrentMiniGameSequence());
    Frames(1);
    EXPECT_EQ(Scenes::FindComponents<BuiltCake>().size(), 1u) << "a second cake replaces the first";

    // The argument is the number of players ranked. None and one share the first set-up, and six
    // see a wider view than three. Seven is more than the rig has entries for, so it falls back to
    // the view for six.
    EXPECT_FLOAT_EQ(rig->GetCameraSetup(0).fieldOfView, rig->GetCameraSetup(1).fieldOfView);
    EXPECT_LT(rig->GetCameraSetup(3).fieldOfView, rig->GetCameraSetup(6).fieldOfView);
    EXPECT_FLOAT_EQ(rig->GetCameraSetup(7).fieldOfView, rig->GetCameraSetup(6).fieldOfView);
    const auto errors = TakeErrors();
    // One error for the four different counts asked for: 7 is reported, while 0 is accepted
    // silently.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Found 6 entries instead of 7"), std::string::npos) << errors[0];
}

TEST_F(ResultsScene, TheWinningChallengeBringsItsOwnRigWhichTheLeaderboardStillFrames) {
    const Ref<MiniGameSequence> sequence = Svc::GameController()->CurrentMiniGameSequence();
    ASSERT_TRUE(sequence->Config()->MpResultCameraOverridePrefab()) << "every challenge with a results stage has one";
    context->DispatchInstantiateCake(sequence);
    context->DispatchInstantiateCameraSetup(sequence);
    Frames(2);
    const auto rigs = Scenes::FindComponents<MpResultsCamera>();
    ASSERT_EQ(rigs.size(), 1u) << "the challenge's rig replaces the scene's";
    const Vector3 view = Svc::Camera()->MainCamera()->Owner()->Position();
    EXPECT_GT(std::abs(view.x), 0.5f) << "Mariachi's rig looks at the stand from one side";

    // No ranking: the first set-up, which keeps the challenge's own turn round the stand.
    context->DispatchDisplayLeaderboard();
    Frames(1);
    // The sideways offset must survive, so x is compared with the value read before the
    // leaderboard was asked for.
    EXPECT_NEAR(Svc::Camera()->MainCamera()->Owner()->Position().x, view.x, 0.1f);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ResultsScene, TheLeaderboardComesWithTheScreenAndOnlyTheCameraWaits) {
    std::vector<std::shared_ptr<IPlayer>> players;
    // The expected rows below are in this same order, so the sample scores rank players as they
    // are listed.
    for (const char* name : {"Ana", "Bo", "Cy"}) players.push_back(std::make_shared<Guest>(name));
    Testing::SampleScores::Replace(std::make_shared<Testing::SampleScores>(players));
    bool framed = false;
    // Raised by the window, not by this test, so it marks the moment the camera is told to frame
    // the ranking. At 30 frames it has not come, and by 120 it has.
    context->DisplayLeaderboard.Subscribe({Unowned, [&] { framed = true; }});
    Svc::Window()->Open(WindowID::MpResults(), Held<MpResultsContext>(context));
    Frames(30);
    const Ref<SceneObject> window = WindowID::MpResults()->GetWindow()->Owner();
    ASSERT_TRUE(window->FindDescendant("Rows")->ActiveInHierarchy());
    std::vector<std::string> names;
    for (const auto& row : window->GetComponentsInChildren<LeaderboardPlayerVisualizer>())
        names.push_back(row->Owner()->FindDescendant("Name")->GetComponent<Text>()->GetText());
    EXPECT_THAT(names, testing::ElementsAre("Ana", "Bo", "Cy"));
    EXPECT_FALSE(framed) << "the camera frames the ranking after its wait";
    Frames(90);
    EXPECT_TRUE(framed);
    // The window is closed and given frames to go before the fixture takes its context away.
    Svc::Window()->Close(WindowID::MpResults());
    Frames(30);
}

// However many are ranked, and whatever the screen's shape, the leaderboard leaves the winner's plate in view.
TEST_F(ResultsScene, TheLeaderboardLeavesThePlateInView) {
    const Ref<MiniGameSequence> sequence = Svc::GameController()->CurrentMiniGameSequence();
    context->DispatchInstantiateCake(sequence);
    context->DispatchInstantiateCameraSetup(sequence);
    const Ref<SceneObject> pivot = Scenes::FindComponent<MpResultsCake>()->Owner()->FindDescendant("Pivot");
    // Three portrait shapes: 9:16, the taller 9:21 and the wider 3:4. The same cake and rig serve
    // them all, so the camera has to adapt to each new size by itself.
    for (const Vector2Int size : {Vector2Int(540, 960), Vector2Int(540, 1260), Vector2Int(720, 960)}) {
        Screen::SetSize(size);
        std::vector<std::shared_ptr<IPlayer>> players;
        // The list grows by one player a pass and starts afresh for each screen size, giving 18
        // layouts. It stops at six, the largest ranking the rig has an entry for, which is why no
        // error is expected at the end.
        for (int count = 1; count <= 6; ++count) {
            SCOPED_TRACE(fmt::format("{} ranked on {}x{}", count, size.x, size.y));
            players.push_back(std::make_shared<Guest>(fmt::format("Baker {}", count)));
            Testing::SampleScores::Replace(std::make_shared<Testing::SampleScores>(players));
            Svc::Window()->Open(WindowID::MpResults(), Held<MpResultsContext>(context));
            // The leaderboard comes up after its wait, in frames of this fixture's length.
            Frames(150);
            const Ref<SceneObject> board = WindowID::MpResults()->GetWindow()->Owner()->FindDescendant("Board");
            // The middle of the board's upper edge in screen pixels, the same measure
            // WorldToScreenPoint gives, with y growing upwards.
            const float boardTop = Finger::On(board, {0.5f, 1}).y;
            const Vector3 plate = Svc::Camera()->MainCamera()->GetCamera()->WorldToScreenPoint(pivot->Position());
            // The margin grows with the screen: about 19 pixels at a height of 960 and 25 at 1260.
            EXPECT_GT(plate.y, boardTop + 0.02f * float(size.y)) << "the plate stands clear above the leaderboard";
            EXPECT_LT(plate.y, float(size.y));
            // Closed each time, so that the next pass opens the window anew with its longer
            // ranking.
            Svc::Window()->Close(WindowID::MpResults());
            Frames(30);
        }
    }
    EXPECT_TRUE(TakeErrors().empty());
}

}
