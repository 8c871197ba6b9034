/*
 * Turns a button's click into a request to the state machine, either for a fixed state or for the
 * previous one.
 */
#include "game/flow/StateButtons.h"

#include "engine/core/Reflection.h"
#include "engine/ui/controls/Button.h"
#include "game/Svc.h"
#include "game/flow/GameStateMachine.h"

namespace Corvane::Project {

void StateButton::Reflect(TypeBuilder<StateButton>& type) {
    type.Base<Component>().Field("button", &StateButton::button);
}

void StateButton::OnCreate() {
    if (!button) button = GetComponent<Button>();
    button->onClick.Subscribe({this, &StateButton::OnClick});
}

void TransitionToGameStateButton::Reflect(TypeBuilder<TransitionToGameStateButton>& type) {
    type.Base<StateButton>().Field("state", &TransitionToGameStateButton::state).Shorthand();
}

void TransitionToGameStateButton::OnClick() {
    Svc::GameStateMachine()->TransitionTo(state);
}

void TransitionToPreviousStateButton::OnClick() {
    const Ref<GameStateMachine> machine = Svc::GameStateMachine();
    // Goes through the table of transitions like other requests. Once it succeeds, the state just
    // left becomes the previous one, so a second press would ask for that.
    if (machine->PreviousState()) machine->TransitionTo(machine->PreviousState()->StateType());
}

}
