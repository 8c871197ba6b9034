/*
 * Drives the physics engine through small scenes written in YAML and checks what bodies, joints,
 * triggers and queries do. The fixture lays a table whose top is at y = 0 before each test, so
 * expected heights are measured from there. A test spawns bodies, advances time by frames or
 * seconds, then reads poses back or looks at what a contact listener has logged. Expected values
 * follow from the sizes in the scene, with a tolerance for contact gaps.
 */
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PhysicsScenes.h"

using namespace Corvane::Engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Logs callbacks in the order they arrive, so that a test can compare the whole sequence at once.
// The vectors hold the latest hit alone, as each hit overwrites them.
struct Witness : Component, IContactListener {
    void OnCollisionEnter(const Collision& collision) override {
        heard.push_back("hit " + collision.collider->Owner()->Name());
        impulse = collision.impulse;
        relativeVelocity = collision.relativeVelocity;
        normal = collision.contacts[0].normal;
        // Runs last, once the hit is recorded, because a handler may destroy things on the object
        // that holds this listener.
        onHit();
    }
    void OnCollisionExit(const Collision&) override { heard.push_back("left"); }
    void OnTriggerEnter(Ref<Collider> other) override { heard.push_back("enter " + other->Owner()->Name()); }
    void OnTriggerExit(Ref<Collider> other) override { heard.push_back("exit " + other->Owner()->Name()); }

    std::vector<std::string> heard;
    Vector3 impulse, relativeVelocity, normal;
    Action<> onHit;
};

/// A rounded drum 1 wide and 0.2 high, of far more points than a hull keeps.
Ref<Mesh> LayerMesh() {
    MeshData data;
    // 48 spokes of 7.5 degrees close the circle, and 4 profile points on each give 192 positions.
    for (int spoke = 0; spoke < 48; ++spoke) {
        for (const Vector2 profile : {Vector2(0.46f, -0.1f), {0.5f, -0.06f}, {0.5f, 0.06f}, {0.46f, 0.1f}}) {
            data.positions.push_back(AngleAxis(spoke * 7.5f, Axis::Up) * Vector3(profile, 0));
        }
    }
    // One triangle is enough: `Layer` makes the collider convex, so the points give the shape and
    // not the faces.
    data.AddTriangle(0, 1, 4);
    return MakeAsset<Mesh>(data);
}

struct Bodies : EngineTest {
    Bodies() { AddTable(); }

    void AddTable() {
        table = Spawn("{position: [0, -0.5, 0], BoxCollider: [20, 1, 20]}");
        table->SetName("Table");
    }
    Ref<Rigidbody> Body(const std::string& yaml) { return Spawn(yaml)->GetComponent<Rigidbody>(); }
    Ref<Rigidbody> Layer(Vector3 position) {
        const auto body =
            Body(fmt::format("{{position: [{}, {}, {}], Rigidbody: }}", position.x, position.y, position.z));
        body->Owner()->AddComponent<MeshCollider>([](MeshCollider& collider) {
            collider.mesh = LayerMesh();
            collider.convex = true;
        });
        return body;
    }
    // Locks the three linear axes and leaves the angular ones as they are for the caller to set.
    // The anchor is in the body's own space, and a null `to` ties the body to the world.
    static Ref<ConfigurableJoint> Pin(Ref<Rigidbody> body, Ref<Rigidbody> to, Vector3 anchor) {
        const auto joint = body->Owner()->AddComponent<ConfigurableJoint>();
        joint->xMotion = joint->yMotion = joint->zMotion = JointMotion::Locked;
        joint->SetConnectedBody(to);
        joint->SetAnchor(anchor);
        return joint;
    }

    Ref<SceneObject> table;
};

}

TEST_F(Bodies, NineJointedLayersSwayAndComeToRestUpright) {
    Ref<Rigidbody> top;
    for (int i = 0; i < 9; ++i) {
        const auto layer = Layer({0, 0.1f + 0.2f * i, 0});
        // `std::exchange` hands over the layer below and makes this one the new top. The first
        // layer gets null and is tied to the world at its underside, 0.1 below its centre.
        const auto joint = Pin(layer, std::exchange(top, layer), {0, -0.1f, 0});
        joint->rotationDriveMode = RotationDriveMode::Slerp;
        joint->slerpDrive = {900, 25};
    }
    top->AddForce({3, 0, 1}, ForceMode::Impulse);
    float furthest = 0, furthestBack = 0;
    for (int frame = 0; frame < 180; ++frame) {
        Frames();
        furthest = std::max(furthest, top->Position().x);
        furthestBack = std::min(furthestBack, top->Position().x);
    }
    // The push is towards +x, so the first check shows that the tower bends and the second that it
    // swings back past upright.
    EXPECT_GT(furthest, 0.08f);
    EXPECT_LT(furthestBack, -0.02f);
    ASSERT_TRUE(RunUntil([&] { return top->IsSleeping(); }, 20));
    const Vector3 rest = top->Owner()->Position();
    // The ninth layer's centre belongs at 0.1 + 0.2 * 8 = 1.7.
    EXPECT_LT(Distance(rest, Vector3(0, 1.7f, 0)), 0.02f);
    // Waking the top every second keeps a settled tower being solved. Distance is taken from the
    // same `rest` each time, so slow creep adds up and is caught.
    for (int second = 0; second < 60; ++second) {
        top->WakeUp();
        Seconds(1);
        ASSERT_LT(Distance(top->Owner()->Position(), rest), 0.01f);
    }
}

TEST_F(Bodies, LooseLayersStackWithoutSinkingAndFallWhenTheTableGoes) {
    std::vector<Ref<Rigidbody>> layers;
    // Layers 0.2 high start 0.25 apart and up to 0.04 off centre, so each drops a little and lands
    // askew. The top one starts at 2.15 and must settle at 1.7, which leaves no room for sinking.
    for (int i = 0; i < 9; ++i) layers.push_back(Layer({0.02f * (i % 3), 0.15f + 0.25f * i, 0}));
    ASSERT_TRUE(RunUntil([&] { return layers.back()->IsSleeping(); }, 6));
    EXPECT_NEAR(layers.back()->Position().y, 1.7f, 0.01f);
    EXPECT_LT(Angle(layers.back()->Owner()->Up(), Axis::Up), 1);
    // The stack is asleep by now, so losing its support has to wake it.
    Destroy(table);
    Seconds(1);
    EXPECT_LT(layers.back()->Position().y, 0);
}

TEST_F(Bodies, AHundredSmallItemsStayInAMovingTinAndDoTheSameTwice) {
    // Each call shakes a new tin, which is destroyed on return, and gives the places of the items
    // in the tin's own space, where the tin's movement drops out.
    const auto play = [&] {
        const ShakenTin tin;
        Seconds(6);
        std::vector<Vector3> places;
        for (const auto& item : tin.items) {
            const Vector3 place = places.emplace_back(tin.tin->InverseTransformPoint(item->Position()));
            EXPECT_TRUE(ShakenTin::Inside.Contains(place)) << fmt::format("{}", place);
        }
        return places;
    };
    const auto first = play();
    Restart();
    // The restarted scene needs its table again, so that both runs start from the same things.
    AddTable();
    // Compared without a tolerance: the simulation must repeat itself exactly.
    EXPECT_TRUE(play() == first);
}

TEST_F(Bodies, AFastSpeckStopsAtAThinPlateAndAtAMesh) {
    Spawn("{position: [0, 1, 0], BoxCollider: [1, 0.01, 1]}");
    Spawn("{position: [3, 1, 0], rotation: [90, 0, 0]}")->AddComponent<MeshCollider>([](MeshCollider& collider) {
        collider.mesh = MakeAsset<Mesh>(MeshData::Quad());
    });
    // At 40 a second, even a step of 0.01 s covers 0.4, far more than the plate's thickness of
    // 0.01, so checking for overlap after each step would miss it.
    for (const char* x : {"0", "3"}) {
        const auto speck = Body(fmt::format("{{position: [{}, 3, 0], Rigidbody: , BoxCollider: 0.02}}", x));
        speck->SetVelocity({0, -40, 0});
        Seconds(1);
        // The range holds both resting heights: 1.005 + 0.01 = 1.015 on the plate and 1 + 0.01 =
        // 1.01 on the mesh, which has no thickness.
        EXPECT_NEAR(speck->Position().y, 1.013f, 0.006f) << x;
    }
}

TEST_F(Bodies, ABeltCarriesAtItsSpeedWithoutMoving) {
    const auto belt = Body("{position: [0, 0.5, 0], Rigidbody: {isKinematic: true}, BoxCollider: [1, 0.1, 8]}");
    const auto box = Body("{position: [0, 0.65, 0], Rigidbody: , BoxCollider: 0.2}");
    ASSERT_TRUE(RunUntil([&] { return box->IsSleeping(); }));
    // The belt is a parameter and not a capture, because a coroutine copies its parameters into
    // its frame but reaches captures through the lambda object, which may be gone when it resumes.
    const auto drive = [](Ref<Rigidbody> belt) -> Steps {
        for (const Vector3 home = belt->Position();; co_yield NextFixedStep) {
            // Setting the belt back by one step's travel and then moving it home gives it a speed
            // of 0.5 forward for the contacts, while it ends each step where it began.
            belt->SetPosition(home - Axis::Forward * (0.5f * Time::FixedDelta()));
            belt->MovePosition(home);
        }
    };
    Scheduler::Start(drive(belt));
    // The box needs a moment to wake and reach the belt's speed; after that, 2 seconds at 0.5
    // carry it 1.
    Seconds(1);
    const float before = box->Position().z;
    Seconds(2);
    EXPECT_NEAR(box->Position().z - before, 1, 0.02f);
    EXPECT_EQ(belt->Owner()->Position(), Vector3(0, 0.5f, 0));
}

TEST_F(Bodies, ATurntableFollowsItsTargetWithTheSameSignAndCoastsWithoutADrive) {
    const auto joint = Spawn(R"(
position: [0, 1, 0]
Rigidbody: {isKinematic: true}
ConfigurableJoint:
  {connectedBody: Plate, xMotion: Locked, yMotion: Locked, zMotion: Locked, angularXMotion: Locked, angularZMotion: Locked,
   rotationDriveMode: Slerp, slerpDrive: [200, 20]}
children: {Plate: {Rigidbody: {mass: 5}, BoxCollider: [1.5, 0.1, 1.5]}}
)")
                           ->GetComponent<ConfigurableJoint>();
    const auto plate = joint->ConnectedBody();
    const auto rider = Body("{position: [0.4, 1.15, 0], Rigidbody: , BoxCollider: 0.2}");
    for (int frame = 1; frame <= 400; ++frame) {
        joint->targetRotation = FromEuler(0, float(frame), 0);
        Frames();
        // A positive lag means that the plate turns the same way as the target and stays behind
        // it. `DeltaAngle` keeps this true past 360 degrees, which the 400 frames reach.
        const float lag = DeltaAngle(plate->Owner()->Euler().y, float(frame));
        ASSERT_TRUE(lag > 0 && lag < 15) << frame << ": " << lag;
        ASSERT_LT(Angle(plate->Owner()->Up(), Axis::Up), 0.5f);
    }
    EXPECT_LT(Distance(plate->Owner()->InverseTransformPoint(rider->Position()), Vector3(0.4f, 0.15f, 0)), 0.03f);
    joint->slerpDrive = {0, 0, 0};
    Seconds(1);
    // Without its drive the plate must keep nearly all of the speed it had, neither stopping nor
    // being pulled back to the target.
    EXPECT_NEAR(plate->AngularVelocity().y * RadToDeg, 57, 5);
}

TEST_F(Bodies, JointsHoldTheirLimitsAndBreakUnderTheirLoad) {
    const auto arm = Body("{position: [0, 2, 0], Rigidbody: {angularDrag: 2}, BoxCollider: [1, 0.1, 0.1]}");
    const auto joint = Pin(arm, nullptr, {-0.5f, 0, 0});
    joint->angularZMotion = JointMotion::Limited;
    joint->angularZLimit.limit = 20;
    Seconds(2);
    // Pinned at its left end, the arm swings down under its weight until the limit stops it.
    EXPECT_NEAR(Angle(arm->Owner()->Right(), Axis::Right), 20, 1);
    // The load on the pin is the arm's weight, about 9.81 for a mass of 1: a limit of 11 holds it
    // and 9 does not.
    joint->breakForce = 11;
    Seconds(1);
    ASSERT_TRUE(joint);
    joint->breakForce = 9;
    Seconds(1.5f);
    EXPECT_FALSE(joint);
    // Even standing on its end, a fallen arm has its centre near 0.5.
    EXPECT_LT(arm->Position().y, 0.6f);
}

TEST_F(Bodies, QueriesSeeChangesWithoutAStep) {
    const auto body =
        Body("{Rigidbody: {isKinematic: true}, children: {A: {position: [0, -0.3, 0], SphereCollider: 0.1}}}");
    body->SetPosition({5, 3, 0});
    const auto sweep = body->SweepTest(Axis::Down);
    ASSERT_TRUE(sweep);
    // The sphere's lowest point is at 3 - 0.3 - 0.1 = 2.6 above the table.
    EXPECT_NEAR(sweep->distance, 2.6f, 1e-3f);
    EXPECT_LT(Distance(sweep->point, Vector3(5, 0, 0)) + Distance(sweep->normal, Axis::Up), 0.01f);
    // `SetPosition` on the body moves its physics pose at once, while the scene object stays until
    // a step.
    EXPECT_EQ(body->Owner()->Position(), Vector3(0));
    EXPECT_FALSE(body->SweepTest(Axis::Down, 2) || body->SweepTest(Axis::Right));
    // Switched off and on again within one frame, it is swept where it now stands.
    body->Owner()->SetActive(false);
    EXPECT_FALSE(body->SweepTest(Axis::Down));
    body->Owner()->SetActive(true);
    body->SetPosition({5, 2, 0});
    ASSERT_TRUE(body->SweepTest(Axis::Down));
    EXPECT_NEAR(body->SweepTest(Axis::Down)->distance, 1.6f, 1e-3f);
    body->SetPosition({5, 3, 0});

    const auto sheet =
        Spawn("{position: [5, 1, 0], rotation: [90, 0, 0], scale: 2, layer: 3}")->AddComponent<MeshCollider>();
    sheet->mesh = MakeAsset<Mesh>(MeshData::Quad());
    const Ray down{{5.5f, 9, 0}, Axis::Down};
    const auto hits = Physics::RaycastAll(down);
    // At x = 5.5 the ray misses the small sphere and meets the sheet, then the table, nearest
    // first.
    ASSERT_EQ(hits.size(), 2u);
    // The sheet spans x from 4 to 6, so 5.5 lies at 1.5 / 2 = 0.75 across it.
    EXPECT_LT(Distance(hits[0].TextureCoordinate(), Vector2(0.75f, 0.5f)), 1e-3f);
    EXPECT_NEAR(hits[1].distance, 9, 1e-4f);
    // The cast passes 0.5 beside the body's sphere, whose centre is at y = 2.7. They touch when
    // the centres are 0.6 apart, which is sqrt(0.36 - 0.25) = sqrt(0.11) above it.
    EXPECT_NEAR(Physics::SphereCast(down, 0.5f)->distance, 9 - 2.7f - std::sqrt(0.11f), 2e-3f);
    EXPECT_NEAR(Physics::SphereCast(down, 0.5f, Infinity, {LayerMask::Of(3)})->distance, 7.5f, 2e-3f);
    EXPECT_NEAR(Physics::Raycast({{5, 9, 0}, Axis::Down})->distance, 6.2f, 1e-3f);
    // A negative half extent counts by its size, so the box spans y from -0.1 to 1.1 and meets
    // both the table and the sheet.
    EXPECT_EQ(Physics::OverlapBox({5, 0.5f, 0}, {0.1f, -0.6f, 0.1f}).size(), 2u);
    EXPECT_TRUE(Physics::OverlapSphere({5, 0.5f, 0}, 0.4f).empty());
}

TEST_F(Bodies, OneColliderOfABodyIgnoresTheTableWhileAnotherHitsIt) {
    const auto body = Body(R"(
position: [0, 1, 0]
Rigidbody: {mass: 2, constraints: FreezeRotation}
children: {Layer: {BoxCollider: [1, 0.4, 1]}, Tip: {SphereCollider: 0.01}}
)");
    Physics::IgnoreCollision(body->GetComponentInChildren<BoxCollider>(), table->GetComponent<Collider>());
    const auto own = body->Owner()->AddComponent<Witness>(), theirs = table->AddComponent<Witness>();
    Seconds(2);
    // The layer passes into the table and the tip alone carries the body, at its radius of 0.01.
    EXPECT_NEAR(body->Position().y, 0.01f, 0.002f);
    EXPECT_THAT(own->heard, ElementsAre("hit Table"));
    // A hit names the object of the collider that was touched, here the child and not the body
    // that owns it.
    EXPECT_THAT(theirs->heard, ElementsAre("hit Tip"));
    const float speed = std::sqrt(2 * 9.81f);
    EXPECT_NEAR(own->relativeVelocity.y, speed, 0.3f);
    // The impulse is mass times the speed lost, about 2 * 4.43 = 8.86 after a fall of 1.
    EXPECT_NEAR(own->impulse.y, 2 * speed, 0.8f);
    // Each side gets the normal that points towards itself.
    EXPECT_GT(own->normal.y, 0.99f);
    EXPECT_LT(theirs->normal.y, -0.99f);
}

TEST_F(Bodies, TriggersNoticeSleepingAndKinematicBodies) {
    const auto sleeper = Body("{position: [0, 0.1, 0], Rigidbody: , BoxCollider: 0.2}");
    const auto ghost = Body("{position: [3, 0.5, 0], Rigidbody: {isKinematic: true}, SphereCollider: 0.1}");
    sleeper->Owner()->SetName("Sleeper");
    ghost->Owner()->SetName("Ghost");
    ASSERT_TRUE(RunUntil([&] { return sleeper->IsSleeping(); }));
    const auto witness = Spawn("BoxCollider: {size: 2, isTrigger: true}")->AddComponent<Witness>();
    for (const float x : {3.0f, 0.5f, 3.0f}) {
        ghost->Owner()->SetPosition({x, 0.5f, 0});
        Frames(4);
    }
    // The trigger also overlaps the table, yet no entry names it: colliders without a body are not
    // reported.
    EXPECT_THAT(witness->heard, ElementsAre("enter Sleeper", "enter Ghost", "exit Ghost"));
    EXPECT_TRUE(sleeper->IsSleeping());
}

TEST_F(Bodies, MistakesAreAbsorbed) {
    const auto bystander = Body("{position: [0, 0.1, 0], Rigidbody: , BoxCollider: 0.2}");
    const auto body = Body("{position: [0, 0.5, 0], Rigidbody: , BoxCollider: 0.2}");
    body->AddForce({NAN, 0, 0});
    body->SetPosition({Infinity, 0, 0});
    body->Owner()->SetPosition({0, NAN, 0});
    const auto speck = Body("{position: [0, 0.1, 0], scale: 0, Rigidbody: , BoxCollider: 1}");
    speck->Owner()->AddComponent<MeshCollider>()->mesh = MakeAsset<Mesh>();
    Frames(2);
    // Until now the speck had no size and sat inside the bystander, which must not be pushed by
    // it.
    speck->Owner()->SetLocalScale(Vector3(0.01f));
    speck->SetPosition({2, 1, 0});

    const auto joint = Pin(Layer({4, 3, 0}), body, {});
    // Frees the axes that `Pin` locked, so that the joint links two distant bodies without pulling
    // on either.
    joint->xMotion = joint->yMotion = joint->zMotion = JointMotion::Free;
    body->Owner()->AddComponent<Witness>()->onHit = {Unowned, [&] {
                                                         // Destroys the joint and the body from within their
                                                         // own contact callback, then still reaches the owner
                                                         // through `body`.
                                                         Destroy(joint);
                                                         Destroy(body);
                                                         body->Owner()->SetActive(false);
                                                     }};
    Seconds(2);
    EXPECT_FALSE(body || joint);
    EXPECT_LT(Distance(bystander->Position(), Vector3(0, 0.1f, 0)), 0.005f);
    // One error for each of the three values above that are not finite.
    EXPECT_THAT(TakeErrors(), testing::AllOf(testing::SizeIs(3), testing::Each(HasSubstr("not finite"))));
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("empty or malformed mesh")));
}
