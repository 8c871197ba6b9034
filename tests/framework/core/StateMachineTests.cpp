#include "framework/core/states/StateMachine.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Framework {
namespace {

using testing::ElementsAre;

enum class Stage { Mix, Bake, Ice, Bin, Eat };
struct Kitchen;

struct KitchenState : State<Stage, Kitchen> {
    static void Reflect(TypeBuilder<KitchenState>&) {}
    void EnterState(Stage previous) override;
    void ExitState(Stage next) override;
};

struct Kitchen : StateMachine<Stage, KitchenState, Kitchen> {
    static void Reflect(TypeBuilder<Kitchen>& type) {
        type.Base<Component>().Field("bin", &Kitchen::bin).Mark(StateFieldAttribute{Stage::Bin});
    }
    void OnCreate() override {
        for (const Stage stage : {Stage::Mix, Stage::Bake, Stage::Ice}) AddState<KitchenState>(stage);
        AddFieldsAsStates();
        CreateTransition(Stage::Mix, Stage::Bake);
        CreateTransition(Stage::Bake, Stage::Ice);
        CreateFromAnyTransition(Stage::Bin);
        CreateToAnyTransition(Stage::Bin);
        SetStartState(Stage::Mix);
        EnterStartState();
        OnStateChangedEvent += {this, [this](Ref<KitchenState> from, Ref<KitchenState> to) {
            story += fmt::format("({}>{}) ", EnumName(from->StateType()), to ? EnumName(to->StateType()) : "");
        }};
    }

    std::shared_ptr<KitchenState> bin;
    std::string story;
};

void KitchenState::EnterState(Stage previous) {
    StateMachine()->story += fmt::format("{}<{} ", EnumName(StateType()), EnumName(previous));
    if (StateType() == Stage::Bake) StateMachine()->TransitionTo(Stage::Ice);
}

void KitchenState::ExitState(Stage next) {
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
    kitchen->TransitionTo(Stage::Bake);
    EXPECT_EQ(kitchen->story, "Mix<Mix Mix>Bake Bake<Mix Bake>Ice Ice<Bake (Bake>Ice) (Bake>Ice) ");
    EXPECT_EQ((*kitchen)[Stage::Mix]->TimeInState(), 0);
}

TEST_F(StateMachines, OnlyListedTransitionsAreTaken) {
    for (const Stage stage : {Stage::Ice, Stage::Bin, Stage::Bin, Stage::Eat}) kitchen->TransitionTo(stage);
    EXPECT_EQ(kitchen->story, "Mix<Mix Mix>Bin Bin<Mix (Mix>Bin) Bin>Eat (Bin>) ");
    kitchen->Stop();
    EXPECT_THAT(TakeErrors(), ElementsAre("Transition not allowed Mix -> Ice", "Transition not allowed Bin -> Bin",
                                          "Cannot enter state Eat, no state defined",
                                          "Tried stopping the state machine, but it has not started"));
}

}
}
