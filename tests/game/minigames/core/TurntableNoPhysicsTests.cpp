/*
 * Turns a turntable by finger, by itself and by script, and checks its angles and momentum against
 * worked numbers. Finger tests go through the simulated player or call the grab, move and release
 * handlers directly, as Drag does with a single move. A drag to the right turns the table
 * negative, and the template used by the fixture turns 260 degrees for the full width of the
 * screen. Scripted turns are routines started on the table and carried on by running frames.
 */
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "game/boot/SplashScreen.h"
#include "game/minigames/core/turntable/LazySusanNoPhysics.h"
#include "tests/support/StepTest.h"

using namespace Corvane::Project;

namespace {

struct TurntableNoPhysics : StepTest {
    TurntableNoPhysics() {
        const auto set = Spawn(R"(
InteractionController: {selectionBehavior: DragOnly}
children:
  View: {position: [0, 2.5, -5.4], rotation: [20, 0, 0], StandardCamera: {cameraID: AssemblyCameraIDs/Default}, SetCameraActiveOnCreate: }
  Table: {use: LazySusanNoPhysics}
)");
        table = set->GetComponentInChildren<LazySusanNoPhysics>();
        SplashScreen::Instance()->Hide();
        player.Wait(1);
        // The table goes back to zero so that Turn measures from a known start.
        table->Owner()->SetRotation({});
    }
    // The result is signed: an Euler angle of 334 reads as -26, which keeps the direction of a
    // turn visible.
    float Turn() const { return DeltaAngle(0, table->Owner()->Euler().y); }
    /// Drags by a share of the screen's width in one move, as the controller would tell it.
    void Drag(float share) {
        const float width = float(Screen::Size().x);
        table->OnObjectGrabbed(nullptr, {0.2f * width, 100});
        table->OnObjectMoved(nullptr, {(0.2f + share) * width, 100});
        table->OnObjectReleased(nullptr, {(0.2f + share) * width, 100});
    }
    void RunToEnd(Steps steps) {
        const Routine routine = Routine::Start(std::move(steps), table);
        while (!routine.Ended()) Frames();
    }

    Ref<LazySusanNoPhysics> table;
};

}

TEST_F(TurntableNoPhysics, AFingerTurnsItAtOnceAndAFlingCoastsToAStop) {
    int moves = 0;
    table->MoveEvent().Subscribe({Unowned, [&] { ++moves; }});
    player.Press(Spot::OnScreen({0.45f, 0.42f}));
    player.MoveTo(Spot::OnScreen({0.55f, 0.42f}), 0.5f);
    // A tenth of the width at 260 degrees for the whole gives 26, negative for a move to the
    // right.
    EXPECT_NEAR(Turn(), -26, 0.5f);
    player.Hold(0.3f);
    player.Release();
    player.Wait(1);
    EXPECT_NEAR(Turn(), -26, 0.5f) << "a slow drag stops where the finger let go";
    EXPECT_GT(moves, 10);

    // 0.05 of the width in the last move is 13 degrees, above the template's stop momentum.
    table->Owner()->SetRotation({});
    Drag(0.05f);
    EXPECT_NEAR(table->CurrentMomentum(), 13, 0.01f) << "the spin keeps the size and turns the way of the drag";
    float last = 13;
    for (int step = 0; step < 10; ++step) {
        // A pass runs one fixed step. The turn starts from 13 degrees a step and shrinks by 12
        // times the step's length. Ten steps from -13 stay above -143, so the reading does not
        // wrap at -180.
        const float before = Turn();
        application->RunFrame(Time::FixedDelta());
        const float turned = before - Turn();
        EXPECT_GT(turned, 0);
        EXPECT_NEAR(last - turned, 12 * Time::FixedDelta(), 0.01f) << "it loses its drag at every step";
        last = turned;
    }
    // A momentum of 13 falling by 12 a second takes a little over one second, so three are enough.
    player.Wait(3);
    EXPECT_LE(table->CurrentMomentum(), 0);
    const float settled = Turn();
    Frames(5);
    EXPECT_FLOAT_EQ(Turn(), settled);
}

TEST_F(TurntableNoPhysics, ItsDefaultsTurnAFullWidthBy150DegreesAndStopASlowRelease) {
    const auto bare = Spawn("LazySusanNoPhysics: {}")->GetComponent<LazySusanNoPhysics>();
    const float width = float(Screen::Size().x);
    bare->OnObjectGrabbed(nullptr, {0, 0});
    bare->OnObjectMoved(nullptr, {width, 0});
    EXPECT_NEAR(DeltaAngle(0, bare->Owner()->Euler().y), -150, 0.01f);
    bare->OnObjectMoved(nullptr, {width * 1.05f, 0}); // -7.5, not beyond the stop momentum of 10
    bare->OnObjectReleased(nullptr, {width * 1.05f, 0});
    const float left = bare->Owner()->Euler().y;
    Frames(5);
    EXPECT_FLOAT_EQ(bare->Owner()->Euler().y, left);
}

TEST_F(TurntableNoPhysics, TurningByItselfIgnoresTheFingerAndOnlyALockMakesItUninteractable) {
    table->SetAutoRotate(true, 30);
    EXPECT_TRUE(table->IsInteractable());
    Drag(0.5f);
    EXPECT_EQ(table->CurrentMomentum(), 0);
    const float before = table->Owner()->Euler().y;
    Seconds(1);
    EXPECT_NEAR(DeltaAngle(before, table->Owner()->Euler().y), 30, 1.5f);
    table->SetInteractionLocked(true);
    EXPECT_FALSE(table->IsInteractable());

    // The lock stays on when the automatic turn ends, and IsInteractable is true again although
    // the drag below is still ignored. Its answer alone does not tell whether the table is locked.
    table->SetAutoRotate(false, 30);
    EXPECT_TRUE(table->IsInteractable());
    const float still = Turn();
    Drag(0.1f);
    EXPECT_FLOAT_EQ(Turn(), still) << "a locked table ignores the finger";
    table->SetInteractionLocked(false);
    Drag(0.01f);
    EXPECT_NEAR(DeltaAngle(still, Turn()), -2.6f, 0.01f);
}

TEST_F(TurntableNoPhysics, ScriptedTurnsEndTheSpinAndLandExactly) {
    Drag(0.1f);
    EXPECT_NE(table->CurrentMomentum(), 0);
    const auto target = FromEuler(0, 70, 0);
    // A duration of 0 is done within Start itself, before a frame runs, hence the checks straight
    // after it.
    const Routine turn = Routine::Start(table->RotateToEnumerator(target, 0), table);
    EXPECT_NEAR(DeltaAngle(70, table->Owner()->Euler().y), 0, 0.01f) << "in its first step";
    EXPECT_EQ(table->CurrentMomentum(), 0);
    Frames(3);
    EXPECT_NEAR(DeltaAngle(70, table->Owner()->Euler().y), 0, 0.01f) << "the spin ended";

    float halfway = 0;
    const Routine slow = Routine::Start(table->RotateToIdentityEnumerator(1), table);
    Seconds(0.5f);
    // Going from 70 to 0 in one second passes 35 at the half, so the angle is read before the loop
    // runs the turn to its end.
    halfway = Turn();
    while (!slow.Ended()) Frames();
    EXPECT_NEAR(halfway, 35, 3);
    EXPECT_NEAR(Turn(), 0, 0.01f);
}

TEST_F(TurntableNoPhysics, AShowcaseTurnShowsOnlyItsStepsWithALittleJitter) {
    std::vector<float> shown;
    const Routine turn = Routine::Start(table->RotateContinuouslyEnumerator(90, 2, 6), table);
    while (!turn.Ended()) {
        shown.push_back(Repeat(table->Owner()->Euler().y, 360));
        Frames();
    }
    std::set<int> steps;
    for (const float angle : shown) {
        // Six steps stand 60 degrees apart. An angle of 359 rounds to 360, which Repeat folds to
        // 0, so it counts as the same step as 1.
        const float nearest = std::round(angle / 60) * 60;
        EXPECT_LE(std::abs(DeltaAngle(nearest, angle)), 2.001f);
        steps.insert(int(Repeat(nearest, 360)));
    }
    EXPECT_GE(steps.size(), 3u) << "it went round through several";

    // Without steps it turns smoothly.
    table->Owner()->SetRotation({});
    RunToEnd(table->RotateContinuouslyEnumerator(90, 1, 0));
    EXPECT_NEAR(Turn(), 90, 3);
}
