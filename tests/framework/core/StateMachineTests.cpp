/*
 * Records the steps of a state machine as text and compares the whole story. Kitchen sets up its
 * states and allowed transitions when created; the states write on entry and exit, and a listener
 * adds each announced change in brackets. The shared string thus shows the order of exit, entry
 * and announcement, even for a transition begun inside another.
 */
#include "framework/core/states/StateMachine.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Framework {
namespace {

using testing::ElementsAre;

enum class Course { Mix, Bake, Ice, Bin, Eat };
struct Kitchen;

struct KitchenState : State<Course, Kitchen> {
    static void Reflect(TypeBuilder<KitchenState>&) {}
    void EnterState(Course previous) override;
    void ExitState(Course next) override;
};

struct Kitchen : StateMachine<Course, KitchenState, Kitchen> {
    static void Reflect(TypeBuilder<Kitchen>& type) {
        type.Base<Component>().Field("bin", &Kitchen::bin).Mark(StateFieldAttribute{Course::Bin});
    }
    void OnCreate() override {
        for (const Course stage : {Course::Mix, Course::Bake, Course::Ice}) AddState<KitchenState>(stage);
        // Picks up bin, which its StateFieldAttribute ties to Course::Bin.
        AddFieldsAsStates();
        CreateTransition(Course::Mix, Course::Bake);
        CreateTransition(Course::Bake, Course::Ice);
        CreateFromAnyTransition(Course::Bin);
        CreateToAnyTransition(Course::Bin);
        SetStartState(Course::Mix);
        EnterStartState();
        // Subscribed after the start state is entered, so only the state itself writes about that
        // entry. The check on to covers a change that leads to no state.
        OnStateChangedEvent.Subscribe({this, [this](Ref<KitchenState> from, Ref<KitchenState> to) {
                                           story += fmt::format("({}>{}) ", EnumName(from->StateType()),
                                                                to ? EnumName(to->StateType()) : "");
                                       }});
    }

    std::shared_ptr<KitchenState> bin;
    std::string story;
};

void KitchenState::EnterState(Course previous) {
    StateMachine()->story += fmt::format("{}<{} ", EnumName(StateType()), EnumName(previous));
    // Starts a second transition while the first is still under way and its change not yet
    // announced.
    if (StateType() == Course::Bake) StateMachine()->TransitionTo(Course::Ice);
}

void KitchenState::ExitState(Course next) {
    StateMachine()->story += fmt::format("{}>{} ", EnumName(StateType()), EnumName(next));
}

struct StateMachines : EngineTest {
    StateMachines() {
        Types::Add<Kitchen>();
        kitchen = SceneObject::Create("Kitchen")->AddComponent<Kitchen>();
    }
    Ref<Kitchen> kitchen;
};

TEST_F(StateMachines, ATransitionFromInsideAnotherRunsToItsEndFirst) {
    Frames(3);
    EXPECT_NEAR(kitchen->CurrentState()->TimeInState(), 3 / 60.0f, 1e-4);
    kitchen->TransitionTo(Course::Bake);
    // Bake moves on to Ice while being entered, so the inner exit, entry and announcement come
    // first. The outer announcement then gives the states as they are by now, hence (Bake>Ice)
    // twice and no (Mix>Bake).
    EXPECT_EQ(kitchen->story, "Mix<Mix Mix>Bake Bake<Mix Bake>Ice Ice<Bake (Bake>Ice) (Bake>Ice) ");
    EXPECT_EQ((*kitchen)[Course::Mix]->TimeInState(), 0);
}

TEST_F(StateMachines, OnlyListedTransitionsToKnownStatesAreTaken) {
    kitchen->AddState(Course::Eat, nullptr);
    EXPECT_FALSE(kitchen->HasState(Course::Eat));
    // Ice is not listed from Mix. Bin to Bin is refused although Bin is open both from and to any
    // state. Eat may follow Bin but has no state. That leaves two moves, Mix to Bin and Bin to
    // Mix.
    for (const Course stage : {Course::Ice, Course::Bin, Course::Bin, Course::Eat, Course::Mix})
        kitchen->TransitionTo(stage);
    EXPECT_EQ(kitchen->story, "Mix<Mix Mix>Bin Bin<Mix (Mix>Bin) Bin>Mix Mix<Bin (Bin>Mix) ");
    kitchen->Stop();
    kitchen->Stop();
    kitchen->TransitionTo(Course::Bin);
    EXPECT_FALSE(kitchen->CurrentState());
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Cannot add an empty state for Eat", "Transition not allowed Mix -> Ice",
                            "Transition not allowed Bin -> Bin", "Cannot enter state Eat, no state defined",
                            "Tried stopping the state machine, but it has not started",
                            "Tried a transition to Bin, but the state machine has not started"));
}

}
}
