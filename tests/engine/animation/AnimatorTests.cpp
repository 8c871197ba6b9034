/*
 * Drives one small state machine through fades, interruptions, triggers, layers, reactivation and
 * cloning. The tests set parameters, step the frames and read the result from the Chime on Bell. A
 * fade stands at zero on the frame that starts it, so expected progress is one frame behind the
 * frame count.
 */
#include "tests/engine/animation/AnimationTest.h"

#include "engine/animation/animator/Animator.h"

namespace Corvane::Engine {
namespace {

struct AnimatorTest : AnimationTest {
    // Initialized after the base class, so Chime is registered and the root and chime that Make
    // assigns are not reset afterwards.
    const Ref<Animator> animator = Make<Animator>(R"(
Animator:
  bools: [Loud]
  triggers: [Hit]
  ints: [Size]
  states:
    Idle:
    Loud: {Bell.volume: 5, loop: true, length: 0.5, events: {0: Bell.Ring}}
    Hit: {Bell.position.y+: {0: 0, 0.5 Linear: 4}, events: {0.5: Bell.Ring}}
  transitions:
    - Any -> Hit if Hit and Size > 1 in 0
    - Idle -> Loud if Loud in 0.5
    - Loud -> Idle if not Loud in 0.5
    - Hit -> Idle in 0
  layers:
    - {weight: 0, states: {Tall: {Bell.position.y+: 10}}}
children:
  Bell: {position: [0, 1, 0], Chime: {}}
)");

    float Height() { return chime->Owner()->LocalPosition().y; }
};

TEST_F(AnimatorTest, CrossFadesAndReportsTheTransitionUntilItsLastFrame) {
    EXPECT_TRUE(animator->CurrentState().IsName("Idle"));
    animator->SetBool("Loud", true);
    Frames(3);
    EXPECT_TRUE(animator->CurrentState().IsName("Idle"));
    EXPECT_TRUE(animator->NextState().IsName("Loud"));
    // Two frames after the start, 0.25 of 0.5 seconds have passed, so volume is halfway from 1 to
    // 5.
    EXPECT_EQ(animator->CurrentTransition().normalizedTime, 0.5f);
    EXPECT_EQ(chime->volume, 3);

    const int hash = animator->CurrentTransition().nameHash;
    Frames(2);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->CurrentTransition().nameHash, hash);
    Seconds(1);
    EXPECT_EQ(animator->CurrentTransition().nameHash, 0);
    // Loud was entered on the first of 13 frames and has run 1.5 seconds, three loops of 0.5.
    EXPECT_EQ(animator->CurrentState().normalizedTime, 3);
    EXPECT_EQ(chime->rings, 3);
}

TEST_F(AnimatorTest, AnInterruptionFadesFromWhereItStandsBackToRest) {
    animator->SetBool("Loud", true);
    Frames(2);
    const float reached = chime->volume;
    animator->SetBool("Loud", false);
    Frames();
    EXPECT_TRUE(animator->NextState().IsName("Idle"));
    // The new fade starts from the blended value, not from the 5 of Loud.
    EXPECT_EQ(chime->volume, reached);
    Seconds(0.5f);
    EXPECT_EQ(chime->volume, 1);
}

TEST_F(AnimatorTest, ATriggerWaitsForItsConditionsAndIsUsedOnce) {
    animator->SetTrigger("Hit");
    Frames(2);
    EXPECT_EQ(Height(), 1);
    animator->SetInteger("Size", 2);
    Frames(3);
    // Hit is entered at once and then runs 0.25 seconds: 4 * 0.25 / 0.5 = 2, added to the resting
    // height of 1.
    EXPECT_EQ(Height(), 3);
    Seconds(2);
    EXPECT_EQ(Height(), 1);
    // A trigger that stayed set would enter Hit again and ring more than once.
    EXPECT_EQ(chime->rings, 1);

    animator->SetTrigger("Loud");
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(testing::HasSubstr("no trigger 'Loud'")));
}

TEST_F(AnimatorTest, LayersAddByWeightAndLeaveOtherAxesAlone) {
    Frames();
    chime->Owner()->SetLocalPosition({7, 1, 0});
    animator->SetLayerWeight(1, 0.5f);
    Frames();
    // Half of the 10 is added to the resting y of 1. The 7 stays because the layer keys only y.
    EXPECT_EQ(chime->Owner()->LocalPosition(), Vector3(7, 6, 0));
}

TEST_F(AnimatorTest, ReactivationStartsOverWithItsBoolsButNoTriggers) {
    animator->SetBool("Loud", true);
    Seconds(1);
    animator->SetInteger("Size", 2);
    animator->SetTrigger("Hit");
    root->SetActive(false);
    root->SetActive(true);
    Frames();
    EXPECT_EQ(chime->volume, 1);
    // The kept bool starts the fade again from Idle, so volume is still 1 on this frame.
    EXPECT_TRUE(animator->NextState().IsName("Loud"));
}

TEST_F(AnimatorTest, AClonedAnimatorDrivesItsOwnObjectsAndOutlivesThem) {
    const Ref<Animator> clone = Instantiate(animator);
    clone->SetBool("Loud", true);
    Seconds(1);
    EXPECT_EQ(clone->GetComponentInChildren<Chime>()->volume, 5);
    EXPECT_EQ(chime->volume, 1);
    // Removes the cloned Bell, the target of the keys and events; the states must go on changing
    // without it.
    Destroy(clone->Owner()->Child(0));
    Seconds(1);
    clone->SetBool("Loud", false);
    Seconds(1);
    EXPECT_TRUE(clone->CurrentState().IsName("Idle"));
}

}
}
