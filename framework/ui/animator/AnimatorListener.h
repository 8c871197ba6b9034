#pragma once

#include "engine/animation/animator/Animator.h"
#include "engine/core/Signal.h"

namespace Corvane::Framework {

/// Watches every layer of an animator in the late update, and turns what has changed since the last frame into events.
/// A transition starts, as far as these go, in the second frame that shows it.
class AnimatorListener : public Component {
public:
    static constexpr int UNSET_STATE = -1;

    using State = const AnimatorStateInfo&;
    /// The layer and the state.
    using StateDelegate = Signal<int, State>;
    /// The layer, from and to.
    using StateChangeDelegate = Signal<int, State, State>;
    /// The layer, the transition, from and to.
    using TransitionDelegate = Signal<int, const AnimatorTransitionInfo&, State, State>;

    static void Reflect(TypeBuilder<AnimatorListener>& type);

    /// Raised again each time the listener is enabled.
    StateDelegate FirstStateStartEvent;
    StateChangeDelegate StartStateEvent;
    StateDelegate UpdateStateEvent;
    /// The state was left, or one that doesn't loop has played through.
    StateChangeDelegate EndStateEvent;
    TransitionDelegate StartTransitionEvent;
    TransitionDelegate UpdateTransitionEvent;
    TransitionDelegate EndTransitionEvent;
    TransitionDelegate TransitionInterruptedEvent;

private:
    class LayerListener {
    public:
        explicit LayerListener(int layer) : layer(layer) {}
        void Update(AnimatorListener& listener);

    private:
        int layer;
        int currentState = UNSET_STATE;
        AnimatorStateInfo previousStateInfo;
        AnimatorTransitionInfo previousTransitionInfo;
        bool inTransition = false;
        /// A destination that has been seen once.
        int tentativeToState = UNSET_STATE;
        AnimatorStateInfo transitionToState;
        bool triggeredEndState = false;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { layerListeners.clear(); }
    void OnLateUpdate() override;

    /// By default the one on the same object.
    Ref<Animator> animator;
    std::vector<std::shared_ptr<LayerListener>> layerListeners;
};

}
