#pragma once

#include "engine/scene/Component.h"
#include "game/flow/GameStates.h"

namespace Corvane::Engine {
class Button;
}

namespace Corvane::Project {

/// Lets a button ask for a state. Without a `button`, it takes the one on its own object.
class StateButton : public Component {
public:
    static void Reflect(TypeBuilder<StateButton>& type);

protected:
    virtual void OnClick() = 0;

private:
    void OnCreate() override;

    Ref<Button> button;
};

class TransitionToGameStateButton final : public StateButton {
public:
    static void Reflect(TypeBuilder<TransitionToGameStateButton>& type);

private:
    void OnClick() override;

    GameStates state = GameStates::Initial;
};

/// Does nothing before the first transition.
class TransitionToPreviousStateButton final : public StateButton {
    void OnClick() override;
};

}
