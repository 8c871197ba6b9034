/*
 * Runs gameplay pieces in a stepped application and checks what a player would see, hear or feel:
 * the turntable, the conveyor belt, breaking joints, bodies switched off and on, skinned colliders
 * and splines. Pieces are spawned from short text templates, then driven by simulated touches, by
 * passing time or by setting a body's state directly. The turntable tests share one setup, which
 * has to run before the plate can be read.
 */
#include "engine/audio/AudioSource.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/json/JsonWrapper.h"
#include "game/boot/SplashScreen.h"
#include "game/minigames/core/conveyor/ConveyorBelt.h"
#include "game/minigames/core/lifecycle/MiniGamePauseController.h"
#include "game/minigames/core/physics/JointConfig.h"
#include "game/minigames/core/physics/PhysicsBody.h"
#include "game/minigames/core/physics/SkinnedCollisionHelper.h"
#include "game/minigames/core/splines/AkimaSpline2D.h"
#include "game/minigames/core/turntable/LazySusan.h"
#include "presentation/audio/clips/AudioClipPlayerPool.h"
#include "tests/support/StepTest.h"

using namespace Corvane::Project;

namespace {

struct GameplayPieces : StepTest {
    /// A turntable in view of the camera, with a controller for the finger.
    Ref<LazySusan> ShowTurntable() {
        const auto set = Spawn(R"(
InteractionController: {selectionBehavior: DragOnly}
children:
  View: {position: [0, 2.5, -5.4], rotation: [20, 0, 0], StandardCamera: {cameraID: AssemblyCameraIDs/Default}, SetCameraActiveOnCreate: }
  Table: {use: Turntable}
)");
        // Turn and the tests below read the plate from this field, so it is empty until
        // ShowTurntable has run.
        plate = set->FindDescendant("Plate");
        SplashScreen::Instance()->Hide();
        player.Wait(1);
        return set->GetComponentInChildren<LazySusan>();
    }
    // The angle is measured from zero with a sign, so 330 degrees reads as -30 and a swing across
    // zero has no jump.
    float Turn() const { return DeltaAngle(0, plate->Euler().y); }

    Ref<SceneObject> plate;
};

}

TEST_F(GameplayPieces, TheTurntableFollowsADragHoldsThereAndCoastsWhenFlung) {
    ShowTurntable();
    player.Press(Spot::OnScreen({0.4f, 0.45f}));
    player.MoveTo(Spot::OnScreen({0.6f, 0.45f}), 1);
    // The finger rests before it lifts, so the table has no speed left to coast with, and the
    // angle after another second is still that of the drag.
    player.Hold(0.5f);
    player.Release();
    player.Wait(1);
    EXPECT_NEAR(Turn(), -52, 2);

    player.Press(Spot::OnScreen({0.4f, 0.45f}));
    // This time the finger is lifted straight after a quick move, and half a second later the
    // plate must still be turning the same way, which is negative for a drag to the right.
    player.Trace(0.2f, [](float t) { return Spot::OnScreen({0.4f + 0.3f * t, 0.45f}); });
    player.Release();
    player.Wait(0.5f);
    EXPECT_LT(plate->GetComponent<Rigidbody>()->AngularVelocity().y, -1);
}

TEST_F(GameplayPieces, PausingEndsAPress) {
    const auto controller = ShowTurntable()->GetComponentInParent<InteractionController>();
    // Selecting adds one and deselecting takes one away, so 0 at the end means that the press was
    // closed exactly once, without a release by the finger.
    int held = 0;
    controller->OnObjectSelectedEvent.Subscribe({Unowned, [&] { ++held; }});
    controller->OnObjectDeselectedEvent.Subscribe({Unowned, [&] { --held; }});
    player.Press(Spot::OnScreen({0.5f, 0.45f}));
    EXPECT_EQ(held, 1);
    MiniGamePauseController::MakePauseRequest(controller);
    Frames();
    EXPECT_EQ(held, 0);
}

TEST_F(GameplayPieces, TheTurntableSwingsBetweenItsLimitsAcrossZero) {
    const auto table = ShowTurntable();
    table->AnimateInitialSpin();
    // The opening spin gets time to run out before the automatic rotation is set up.
    Seconds(2.5f);
    table->SetConfig({.rotateAutomatically = true, .automaticRotationSpeed = 20, .pingPongRotation = true});
    float least = 0, most = 0;
    for (int frame = 0; frame < 400; ++frame) {
        Frames();
        least = std::min(least, Turn());
        most = std::max(most, Turn());
    }
    // Both ends start at 0, so the table has to travel to either side of zero to reach them.
    EXPECT_NEAR(least, -30, 2);
    EXPECT_NEAR(most, 30, 2);
}

TEST_F(GameplayPieces, TheTurntablesSoundFollowsAnEvenTurnAcrossTheSeamAndThroughAPause) {
    ShowTurntable();
    const auto body = plate->GetComponent<Rigidbody>();
    const auto pitch = [] {
        for (const auto& player : AudioClipPlayerPool::Instance()->Players()) {
            if (player->IsPlaying()) return player->GetComponent<AudioSource>()->pitch;
        }
        // With nothing playing the pitch counts as 0, so the check for at least 0.9 below also
        // proves that the sound never fell silent in a sampled frame.
        return 0.0f;
    };
    // 100 degrees a second, once round and more, with a pause on the way.
    float least = 9, most = 0, angle = 0;
    for (int frame = 0; frame < 250; ++frame) {
        if (frame == 100) Time::SetScale(0);
        if (frame == 110) Time::SetScale(1);
        // The angle stands still for the ten paused frames, 100 to 109, and goes on from the same
        // place.
        if (frame < 100 || frame >= 110) angle -= 100 * Time::FixedDelta();
        body->SetRotation(FromEuler(0, angle, 0));
        // The velocity is cleared in every frame, so the turning shows in the changing rotation
        // and not in the body's own speed.
        body->SetAngularVelocity({});
        application->RunFrame(Time::FixedDelta());
        // The start, the pause and the thirty frames after the pause are left out, so the sound
        // can settle before it is measured.
        if (frame < 30 || (frame >= 100 && frame < 140)) continue;
        least = std::min(least, pitch());
        most = std::max(most, pitch());
    }
    // Makes sure that the plate really went past a full turn, where its angle wraps.
    EXPECT_LT(angle, -360);
    EXPECT_GT(least, 0.9f);
    EXPECT_LT(most - least, 0.05f);
}

TEST_F(GameplayPieces, TheBeltCarriesAtItsSpeedUntilItIsStopped) {
    const auto belt = Spawn("use: Conveyor")->GetComponent<ConveyorBelt>();
    const auto box = Spawn("{position: [0, 0.1, 0], BoxCollider: 0.2, PhysicsBody: Medium}");
    belt->SetConveyorSpeed(0.5f);
    Seconds(2);
    belt->SetConveyorMovementAllowed(false);
    Seconds(1);
    // Two seconds at 0.5 carry the box 1 along z, and the second after the stop must add nothing.
    EXPECT_NEAR(box->Position().z, 1, 0.03f);
}

TEST_F(GameplayPieces, AJointBentPastItsAngleBreaksOnce) {
    const auto body = Spawn("{position: [0, 5, 0], BoxCollider: 0.2, Rigidbody: {mass: 2}}")->GetComponent<Rigidbody>();
    const auto watcher = JointConfig::Light()->CreateJoint(body, nullptr);
    const auto joint = watcher->Joint();
    EXPECT_EQ(joint->slerpDrive.positionSpring, 60);
    int breaks = 0;
    watcher->OnJointBreak.Subscribe({Unowned, [&] { ++breaks; }});
    // Half a second at rest must not break the joint, so the one break counted later comes from
    // the turn to 120 degrees.
    Seconds(0.5f);
    EXPECT_EQ(breaks, 0);
    body->SetRotation(FromEuler(0, 0, 120));
    application->RunFrame(0.1f);
    EXPECT_EQ(breaks, 1);
    // After the break neither the joint nor its watcher is left.
    EXPECT_FALSE(joint || watcher);
}

TEST_F(GameplayPieces, ABodyCanBeTakenAwayAndGivenBackInOneFrame) {
    const auto physics = Spawn("{BoxCollider: 1, PhysicsBody: Heavy}")->GetComponent<PhysicsBody>();
    physics->DisablePhysics();
    physics->EnablePhysics();
    Frames();
    EXPECT_EQ(physics->Rigidbody()->mass, 2);
    // The old body and the new one meet within one frame, yet a single Rigidbody may remain, with
    // the mass it should have.
    EXPECT_EQ(physics->GetComponents<Rigidbody>().size(), 1u);
}

TEST_F(GameplayPieces, ASkinnedColliderLeavesItsSharedMeshAlone) {
    MeshData quad = MeshData::Quad();
    quad.bindPoses = {Matrix4()};
    // All four corners follow bone 0 with full weight, so raising that bone by 2 raises the whole
    // collision mesh by 2.
    quad.boneWeights.assign(4, {{0}, {1}});
    const auto shared = MakeAsset<Mesh>(quad);
    const auto object =
        Spawn("{SkinnedMeshRenderer: {bones: Bone}, MeshCollider: , children: {Bone: {position: [0, 2, 0]}}}");
    object->GetComponent<SkinnedMeshRenderer>()->mesh = object->GetComponent<MeshCollider>()->mesh = shared;
    object->AddComponent<SkinnedCollisionHelper>()->UpdateCollisionMesh();
    EXPECT_NEAR(object->GetComponent<Collider>()->WorldBounds().center.y, 2, 1e-4f);
    // The renderer and the collider were given the same mesh asset, so writing the skinned shape
    // into it would change it for every user.
    EXPECT_TRUE(shared->Data() == quad);
}

TEST_F(GameplayPieces, ASplineSurvivesJsonAndOneWithTooFewPointsIsRefused) {
    AkimaSpline2D spline, read;
    spline.CreateSpline({{0, 0}, {1, 2}, {2, 4}, {3, 6}, {4, 8}});
    // The points lie on y = 2x, and 1.125 is past the end at 1: the line runs on to x = 4 * 1.125
    // = 4.5 and y = 9.
    EXPECT_LT(Distance(spline.Evaluate(1.125f), Vector2(4.5f, 9)), 1e-3f);
    // Moving the middle point off the line gives the spline a bend, so a copy that lost its points
    // could not match by chance.
    spline.SetPoint(2, {2, 0});
    spline.UpdateSpline();
    ASSERT_TRUE(JsonWrapper::FromJson(JsonWrapper::ToJson(spline, false).value(), read));
    EXPECT_EQ(read.Evaluate(0.4f), spline.Evaluate(0.4f));

    EXPECT_FALSE(JsonWrapper::FromJson(R"({"serializedPoints":"AAAAAAAAAAA="})", read));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("at least 5")));
}
