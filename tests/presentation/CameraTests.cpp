/*
 * Tests how the main camera moves between virtual cameras, by transitions and by timelines, and
 * what it shows when one of them goes away. The fixture puts three views on the x axis, so the
 * camera's x alone tells which view is shown or how far a blend has come: 5 is halfway from A to
 * B. Tests start a transition or a timeline, let frames or seconds pass, and compare x. The rest
 * check camera ids, aiming at a target, the correction for narrow screens and the shadow distance.
 */
#include "engine/render/Graphics.h"
#include "game/Svc.h"
#include "game/ui/animation/PlayableDirectorExtensions.h"
#include "presentation/cameras/CameraID.h"
#include "presentation/cameras/CremioCameraService.h"
#include "presentation/cameras/StandardCamera.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Project {
namespace {

using Ids = CameraID::TestIDs;
using testing::ElementsAre;
using testing::HasSubstr;

/// Three views, at x = 0, 10 and 20. The first is shown.
struct VirtualCameraTest : EngineTest {
    VirtualCameraTest() : EngineTest(0.05f) {
        Instantiate(Assets::Load<SceneObject>("CameraServices"));
        // Only B sets a field of view, so a blend towards it changes the lens as well as the
        // position.
        views = Spawn(R"(
children:
  A: {StandardCamera: CameraID1, SetCameraActiveOnCreate: {}}
  B: {position: [10, 0, 0], StandardCamera: {cameraID: CameraID2, fieldOfView: 20}}
  C: {position: [20, 0, 0], StandardCamera: TestIDs/CameraID3}
)");
        // Lets the services and the views start before the body of a test runs.
        Frames();
    }

    static TransitionCamera& Transition() { return Svc::Camera()->Transition(); }
    static Ref<Camera> Main() { return Svc::Camera()->MainCamera()->GetCamera(); }
    // Read from the camera that renders, not from a virtual one, so it shows the outcome of the
    // blend.
    static float X() { return Main()->Owner()->Position().x; }

    Ref<SceneObject> views;
};

TEST_F(VirtualCameraTest, EverySetHasItsOwnItems) {
    // The counts are literal, so adding or removing an id means changing them here. Items() also
    // takes in the derived sets, while UnderivedEnumItems() leaves them out.
    EXPECT_EQ(CameraID::Values()->UnderivedEnumItems().size(), 18u);
    EXPECT_EQ(CameraID::Values()->Items().size(), 18u + 48 + 3);
    EXPECT_EQ(CameraID::StackingCakesCameraIDs::Values()->Items().size(), 19u);
    // Two sets may each have a Default, and these must stay different ids.
    EXPECT_NE(CameraID::MixingCameraIDs::Default(), CameraID::EtchCameraIDs::Default());
    const auto view = Spawn("StandardCamera: MixingCameraIDs/Default")->GetComponent<StandardCamera>();
    EXPECT_EQ(CameraID::MixingCameraIDs::Default()->GetStandardCamera(), view);
}

TEST_F(VirtualCameraTest, BlendsThePoseAndTheLensByTheirOwnEases) {
    Transition().To(Ids::CameraID2(), 1, Ease::Linear, false, Ease::InQuad);
    Seconds(0.5f);
    EXPECT_NEAR(X(), 5, 1e-3f);
    // Halfway, InQuad gives 0.25, so the lens goes a quarter of the way from 60 to 20. With the
    // linear ease of the pose it would be 40.
    EXPECT_NEAR(Main()->fieldOfView, 50, 1e-2f);
    // Shorter than the fixture's 0.05, so it is over after one call of Frames().
    Transition().To(Ids::CameraID3(), 0.005f, Ease::Linear);
    Frames();
    EXPECT_EQ(X(), 20);
}

TEST_F(VirtualCameraTest, AnOvertakenTransitionBrakesToAHalt) {
    Transition().To(Ids::CameraID2(), 1, Ease::Linear);
    Seconds(0.5f);
    // This one doesn't pull until its very end, so what is seen is the first.
    Transition().To(Ids::CameraID3(), 1, CustomEase(AnimationCurve::EaseInOut(0.9f, 0, 1, 1)));
    Seconds(0.25f);
    const float halted = X();
    // At its old speed the first transition would be at 7.5 by now. It has slowed down soon after
    // 5 instead.
    EXPECT_NEAR(halted, 5.5f, 0.1f);
    Seconds(0.5f);
    // Compared exactly: the view must stand still, not creep on.
    EXPECT_EQ(X(), halted);
    Seconds(0.5f);
    EXPECT_EQ(X(), 20);
}

TEST_F(VirtualCameraTest, APausingTransitionFreezesWhatWasShown) {
    Transition().To(Ids::CameraID2(), 1, Ease::Linear, true);
    // Moved after the start. If the blend still followed A, halfway would be -45 rather than 5.
    views->Find("A")->SetPosition({-100, 0, 0});
    Seconds(0.5f);
    EXPECT_NEAR(X(), 5, 1e-3f);
}

TEST_F(VirtualCameraTest, LosingTheCurrentCameraCutsInsteadOfFreezing) {
    Destroy(views->Find("A"));
    Frames();
    Transition().To(Ids::CameraID2(), 1, Ease::Linear);
    Frames();
    // With nothing left to blend from, B is shown at once in spite of the duration of 1.
    EXPECT_EQ(X(), 10);

    Transition().To(Ids::CameraID3(), 1, Ease::Linear);
    // The same in the middle of a transition: the view it comes from is lost, so it jumps to its
    // end.
    Destroy(views->Find("B"));
    Frames(2);
    EXPECT_EQ(X(), 20);
}

TEST_F(VirtualCameraTest, ANewerCameraKeepsAnIdThatTheOlderGivesUp) {
    // Takes the id while A still has it. Destroying A afterwards must not clear the newer entry.
    const auto newer = Spawn("StandardCamera: CameraID1")->GetComponent<StandardCamera>();
    Destroy(views->Find("A"));
    Frames();
    EXPECT_EQ(Ids::CameraID1()->VirtualCamera(), newer);
    EXPECT_FALSE(Ids::CameraID5()->VirtualCamera());
    // Exactly these two errors, in this order; the second belongs to the lookup of CameraID5,
    // which no view here has.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("does not match"), HasSubstr("No camera with id")));
}

TEST_F(VirtualCameraTest, FollowsATargetWhileItExists) {
    const auto target = SceneObject::Create("Cake");
    target->SetPosition({0, -10, 10});
    Ids::CameraID1()->GetStandardCamera()->SetTarget(target);
    Destroy(target);
    Frames(3);
    // The target was ten below and ten ahead, which is a pitch of 45 degrees, and the view keeps
    // it after the target is gone.
    EXPECT_NEAR(Main()->Owner()->Euler().x, 45, 0.01f);
}

TEST_F(VirtualCameraTest, NarrowScreensKeepTheWidthOfTheView) {
    const auto correction = Main()->GetComponent<CameraScreenCorrection>();
    // At 108 by 192 and wider the angle stays 60. At 108 by 234 the tangent of half the angle
    // grows by 234 / 192, from 0.577 to 0.704, which gives 70.26.
    for (const auto& [width, height, fov] : {std::tuple(108, 234, 70.26f), {108, 192, 60}, {192, 108, 60}}) {
        Main()->targetTexture = MakeAsset<RenderTexture>(Vector2Int(width, height));
        EXPECT_NEAR(correction->GetCorrectedHeightFov(60), fov, 0.01f);
    }
}

TEST_F(VirtualCameraTest, ATimelineBlendsInCrossFadesAndHandsBack) {
    const auto timeline = Spawn(R"(
TimelinePlayer:
  tracks:
    - VirtualCameraTrack:
        clips: [{cameraID: CameraID2, end: 3, blendIn: 1}, {cameraID: CameraID3, start: 2, end: 5, blendOut: 1}]
)")
                              ->GetComponent<TimelinePlayer>();
    timeline->Play();
    Seconds(0.5f);
    // Sampled at 0.5, 1.5 and so on: halfway into B, B, halfway through the overlap from 2 to 3,
    // C, halfway out, and A again.
    for (const float expected : {5, 10, 15, 20, 10, 0}) {
        EXPECT_NEAR(X(), expected, 0.01f);
        Seconds(1);
    }
}

// The clip has no blendOut, so its weight is still full when the timeline stops, and the shot
// stays.
TEST_F(VirtualCameraTest, ATimelineThatEndsAtFullWeightHoldsItsShot) {
    FinishAndStop(Spawn("TimelinePlayer: {tracks: {VirtualCameraTrack: {clips: {cameraID: CameraID3, end: 1}}}}")
                      ->GetComponent<TimelinePlayer>());
    Seconds(1);
    EXPECT_EQ(X(), 20);
}

TEST_F(VirtualCameraTest, AHeldShotEndsWithItsCamerasAndTheViewGoesBack) {
    FinishAndStop(Spawn("TimelinePlayer: {tracks: {VirtualCameraTrack: {clips: {cameraID: CameraID3, end: 1}}}}")
                      ->GetComponent<TimelinePlayer>());
    Seconds(1);
    // Makes sure the shot is held first, or the return to 0 would prove nothing.
    ASSERT_EQ(X(), 20);
    // Its scene goes: what the transition camera shows is seen again, not a pose of something that is no more.
    Destroy(views->FindDescendant("C"));
    Seconds(1);
    EXPECT_EQ(X(), 0);
}

TEST_F(VirtualCameraTest, ShadowsReachTheFarPlaneWhileTheServiceLives) {
    EXPECT_EQ(Graphics::Settings().shadowDistance, 100);
    Destroy(Svc::Camera()->Owner());
    Frames();
    // A newly made RenderSettings has the default distance, which must be back once the service is
    // gone.
    EXPECT_EQ(Graphics::Settings().shadowDistance, RenderSettings().shadowDistance);
}

}
}
