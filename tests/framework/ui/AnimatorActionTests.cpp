/*
 * Plays a three-state animator whose actions write to the log, and checks which texts come out, in
 * what order and in which stretch of time. Start turns short action descriptions into a YAML scene
 * and spawns it; After may set a trigger, lets time pass and takes what was logged meanwhile, so
 * an expectation covers the time since the last reading. The last test leaves this scene aside for
 * bundles that act on a child or are set up wrongly.
 */
#include "framework/ui/animator/AnimatorActionEditor.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Framework {
namespace {

using testing::ElementsAre;

struct Diary : AnimatorActionBundle<Diary> {
    static void Reflect(TypeBuilder<Diary>& type) { type.Base<AnimationActionBundle>(); }
};

struct Write : AnimatorActionOf<Diary> {
    static void Reflect(TypeBuilder<Write>& type) { type.Base<AnimatorAction>().Field("text", &Write::text); }
    void Execute() override { Log::Info(text); }

    std::string text;
};

struct AnimatorActionTest : EngineTest {
    AnimatorActionTest() : EngineTest(0.125f) { Types::Add<Diary, Write>(); }

    void Start(std::initializer_list<const char*> actions) {
        std::string yaml = R"(
Animator:
  triggers: [ToB, ToC]
  states: {A: {loop: true, length: 0.6}, B: {length: 1}, C: {length: 1}}
  transitions: [Any -> B if ToB in 0.5, Any -> C if ToC in 0.5]
AnimatorActionEditor:
  - Diary:
      actions:)";
        // The tripled braces make fmt put literal ones round the text, giving "- Write: {state: A,
        // time: 0.5, text: half}".
        for (const char* action : actions) yaml += fmt::format("\n        - Write: {{{}}}", action);
        animator = Spawn(yaml)->GetComponent<Animator>();
        Written();
    }
    std::vector<std::string> Written() { return log.Take(LogLevel::Info); }
    std::vector<std::string> After(const char* trigger, float seconds) {
        if (trigger) animator->SetTrigger(trigger);
        Seconds(seconds);
        return Written();
    }

    Ref<Animator> animator;
};

TEST_F(AnimatorActionTest, TimeActionsRunOnceALoopAndNeverWhileTimeStands) {
    Start({"state: A, time: 0.5, text: half", "state: A, time: 0.9, text: late"});
    // A time is a fraction of the state's length: in a loop of 0.6 s the actions fall at 0.3 and
    // 0.54 s, then at 0.9 and 1.14 s, and the next would come at 1.5 s.
    EXPECT_THAT(After(nullptr, 1.25f), ElementsAre("half", "late", "half", "late"));
    Time::SetScale(0);
    EXPECT_THAT(After(nullptr, 1), ElementsAre());
}

TEST_F(AnimatorActionTest, AOneShotStateRunsItsActionsAndEndsOnceForEachPlay) {
    Start({"state: B, text: start", "state: B, time: 0.6, text: middle"});
    animator->GetComponent<AnimatorListener>()->EndStateEvent.Subscribe([](int, auto& from, auto&) {
        if (from.IsName("B")) Log::Info("ended");
    });
    // The second ToB enters B from B itself, as the transition starts from Any. 4 s is far beyond
    // B's length of 1 s, so a repeated end would show.
    for (int play = 0; play < 2; ++play) EXPECT_THAT(After("ToB", 4), ElementsAre("start", "middle", "ended"));
}

TEST_F(AnimatorActionTest, ATransitionRunsItsActionsInOrderFromItsSecondFrame) {
    Start({"state: B, executionType: Enter, text: in", "state: A, executionType: Exit, text: out",
           "state: A, executionType: Exit, transitionPoint: Time, time: 0.5, text: half",
           "state: B, executionType: Enter, transitionPoint: Start, text: coming",
           "state: A, executionType: Exit, transitionPoint: Start, text: going"});
    EXPECT_THAT(After("ToB", 0.125f), ElementsAre());
    // The list names coming before going, but the order follows the transition, source first.
    EXPECT_THAT(After(nullptr, 0.125f), ElementsAre("going", "coming"));
    EXPECT_THAT(After(nullptr, 2), ElementsAre("half", "out", "in"));
}

TEST_F(AnimatorActionTest, AnInterruptionDoesNotLeaveTheSourceTwice) {
    Start({"state: A, executionType: Exit, transitionPoint: Start, text: going",
           "state: B, executionType: Enter, text: inB",
           "state: C, executionType: Enter, transitionPoint: Start, text: toC"});
    EXPECT_THAT(After("ToB", 0.25f), ElementsAre("going"));
    // The first 0.25 s is half the way to B, so B is never fully entered and inB stays out; A's
    // going is not repeated for the new transition.
    EXPECT_THAT(After("ToC", 2), ElementsAre("toC"));
}

TEST_F(AnimatorActionTest, FiltersApplyExceptToTheFirstStateWhichIsEnteredOnEveryEnable) {
    Start({"state: A, executionType: Enter, filter: IncludeStates, filteredStates: C, text: first",
           "state: B, executionType: Enter, filter: IncludeStates, filteredStates: A, text: fromA",
           "state: B, executionType: Enter, filter: ExcludeStates, filteredStates: A, text: notFromA"});
    // No state comes before the first, so its action runs although the filter asks for C.
    EXPECT_THAT(After("ToB", 1), ElementsAre("first", "fromA"));
    // Passes through C, so that B is next entered from a state other than A.
    After("ToC", 1);
    EXPECT_THAT(After("ToB", 1), ElementsAre("notFromA"));
    animator->Owner()->SetActive(false);
    animator->Owner()->SetActive(true);
    EXPECT_THAT(After(nullptr, 1), ElementsAre("first"));
}

TEST_F(AnimatorActionTest, BundlesWorkOnTheirObjectAndRefuseStrangers) {
    const std::string lamp = "Animator: {states: {A: {}}}\nchildren: {Glow: {active: false}}\nAnimatorActionEditor: ";
    const auto lit = Spawn(lamp + "[SceneObjectBundle: {sceneObject: Glow, actions: {SceneObjectActivateAction: A}}]");
    Frames();
    EXPECT_TRUE(lit->Find("Glow")->ActiveSelf());

    // A bare value is read as the action's state, so Z is looked up in the animator. Both mistakes
    // are reported although the object is inactive.
    Spawn("active: false\n" + lamp +
          "[Diary: {actions: {Write: Z}}, Diary: {actions: {SceneObjectActivateAction: A}}]");
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("no state 'Z'"), testing::HasSubstr("another kind")));
}

}
}
