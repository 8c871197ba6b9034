/*
 * Runs the game clock for set stretches of time and reads back the global time scale after pauses,
 * tweens and controller effects. Content snippets spawn the components, and Seconds then lets them
 * work. End values are sampled a little after an effect is due to finish, which leaves room for
 * its last frame.
 */
#include "engine/particles/ParticleSystem.h"
#include "framework/core/services/ServiceLocator.h"
#include "framework/core/time/Duration.h"
#include "framework/core/time/GameTime.h"
#include "framework/core/time/TimeScaleController.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Framework {
namespace {

using GameClock = EngineTest;

TEST_F(GameClock, ADurationIsNeverNegative) {
    Duration duration = ValueReader().Get<Duration>(Value::Text("1500ms"));
    EXPECT_EQ(duration.Ticks(), 15'000'000);
    duration.SubtractSeconds(2);
    // 1.5 s minus 2 s would be -5,000,000 ticks, so the value stops at 0; the overflow below ends
    // at 0 as well.
    EXPECT_EQ(duration.Ticks(), 0);
    duration = Duration(INT64_MAX);
    duration.AddTicks(1);
    EXPECT_EQ(duration.Ticks(), 0);
    ValueReader().Get<Duration>(Value::Text("-2"));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(GameClock, RepeatedPausesAndResumesAreIgnored) {
    Time::SetScale(0.5f);
    GameTime::Resume();
    GameTime::Pause();
    // If this stored the current scale again, it would store 0, and Resume could not bring back
    // 0.5.
    GameTime::Pause();
    EXPECT_EQ(Time::Scale(), 0);
    GameTime::Resume();
    EXPECT_EQ(Time::Scale(), 0.5f);
}

TEST_F(GameClock, TheScaleCanBeEasedToAStop) {
    const Ref<SceneObject> tween = Spawn("{TweenGameTime: {targetTimeScale: 0, duration: 2}}");
    Seconds(1);
    EXPECT_NEAR(Time::Scale(), 0.5f, 0.02f);
    Seconds(1.1f);
    EXPECT_EQ(Time::Scale(), 0);
    // The tween removes itself once it has arrived.
    EXPECT_FALSE(tween->GetComponent<TweenGameTime>());
}

TEST_F(GameClock, AnEasedScaleCallsTheActionThatContentNamesOnceItArrives) {
    const Ref<SceneObject> tween = Spawn("{TweenGameTime: {targetTimeScale: 0, duration: 0.5, action: Sparks.Play}, "
                                         "ParticleSystem: {playOnEnable: false}, "
                                         "children: {Sparks: {ParticleSystem: {playOnEnable: false}}}}");
    const auto sparks = tween->Find("Sparks")->GetComponent<ParticleSystem>();
    Seconds(0.3f);
    EXPECT_FALSE(sparks->IsPlaying());
    Seconds(0.3f);
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_FALSE(tween->GetComponent<ParticleSystem>()->IsPlaying()) << "the action reached its own object";

    // The first tween left the scale at 0, so this one has to advance while game time stands
    // still. An action without a dot is looked up on the object itself.
    const Ref<SceneObject> own = Spawn("{TweenGameTime: {targetTimeScale: 1, duration: 0.1, action: Play}, "
                                       "ParticleSystem: {playOnEnable: false}}");
    Seconds(0.2f);
    EXPECT_TRUE(own->GetComponent<ParticleSystem>()->IsPlaying());
}

TEST_F(GameClock, AnActionThatIsNotThereFailsTheBake) {
    AddContent("Template Slowing: {TweenGameTime: {duration: 1, action: Sparks.Explode}, "
               "children: {Sparks: {ParticleSystem: {}}}}");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Explode")));
    AddContent("Template Named: {TweenGameTime: {duration: 1, action: {target: Sparks}}, "
               "children: {Sparks: {ParticleSystem: {}}}}");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no action")));
}

TEST_F(GameClock, TimedChangesRunInRealTimeAndPhysicsRestsAtScaleZero) {
    Spawn("{TimeScaleController: {}}");
    const auto controller = ServiceLocator::GetInstance<ITimeScaleController>();
    // Falls to 0 by 0.3 s, rests there until 0.6 s and climbs to 0.5 at 1 s. Driven by scaled
    // time, it would get stuck at 0.
    controller->AnimateTimeScale(AnimationCurve({{0, 1}, {0.3f, 0}, {0.6f, 0}, {1, 0.5f}}));
    Seconds(1.1f);
    EXPECT_EQ(Time::Scale(), 0.5f);
    EXPECT_EQ(Time::FixedDelta(), 0.01f);

    int physicsSteps = 0;
    controller->FreezeFrame();
    Routine::Update({Unowned, [&] { ++physicsSteps; }}, UpdateType::Fixed);
    Seconds(0.7f);
    EXPECT_EQ(physicsSteps, 1);
    Seconds(0.2f);
    // The freeze ends at scale 1, not at the 0.5 that was in force before it.
    EXPECT_EQ(Time::Scale(), 1);

    controller->LerpTimeScale(1, 2, 1);
    // The pause has to win over the lerp just started, which could otherwise go on changing the
    // scale.
    controller->PauseGame();
    Seconds(1.1f);
    EXPECT_EQ(Time::Scale(), 0);
}

}
}
