/*
 * Compares what the animator shows in each layer with what was kept from the previous frame, and
 * raises events for the differences. A new destination is first held as tentative; when the next
 * frame shows it again, the transition is confirmed, its start events are raised and its updates
 * begin. A different destination after that is an interruption and starts the wait over. The order
 * of the steps in Update matters, as later ones test fields that earlier ones have changed.
 */
#include "framework/ui/animator/AnimatorListener.h"

#include "engine/core/Reflection.h"

namespace Corvane::Framework {

void AnimatorListener::Reflect(TypeBuilder<AnimatorListener>& type) {
    type.Base<Component>().Field("animator", &AnimatorListener::animator);
}

void AnimatorListener::OnCreate() {
    if (!animator) animator = GetComponent<Animator>();
}

void AnimatorListener::OnEnable() {
    if (!animator) return SetEnabled(false);
    for (int layer = 0; layer < animator->LayerCount(); ++layer)
        layerListeners.push_back(std::make_shared<LayerListener>(layer));
}

void AnimatorListener::OnLateUpdate() {
    // A callback may disable this component, which drops the layer listeners.
    for (size_t i = 0; animator && i < layerListeners.size(); ++i) std::shared_ptr(layerListeners[i])->Update(*this);
}

void AnimatorListener::LayerListener::Update(AnimatorListener& listener) {
    const AnimatorStateInfo current = listener.animator->CurrentState(layer);
    const AnimatorTransitionInfo transition = listener.animator->CurrentTransition(layer);
    const AnimatorStateInfo next = listener.animator->NextState(layer);
    const int previousState = std::exchange(currentState, current.nameHash);
    if (previousState == UNSET_STATE) listener.FirstStateStartEvent(layer, current);

    // inTransition still tells of the previous frame here. B seen in frame 1 and again in frame 2
    // starts now; if frame 2 shows C instead, C has to be seen once more.
    if (inTransition && tentativeToState != UNSET_STATE) {
        if (next.nameHash == tentativeToState) {
            tentativeToState = UNSET_STATE;
            transitionToState = next;
            listener.StartTransitionEvent(layer, transition, current, next);
            listener.StartStateEvent(layer, current, next);
        } else {
            tentativeToState = next.nameHash;
        }
    }

    const bool wasInTransition = std::exchange(inTransition, listener.animator->IsInTransition(layer));
    if (inTransition && !wasInTransition) tentativeToState = next.nameHash;
    // Evaluated afresh at each use, as an interruption sets the tentative state again and so holds
    // back the transition's updates further down.
    const auto isConfirmed = [&] { return inTransition && tentativeToState == UNSET_STATE; };
    if (isConfirmed() && next.nameHash != transitionToState.nameHash) {
        // The info kept from the previous frame is passed, since `transition` was read after the
        // destination changed.
        listener.TransitionInterruptedEvent(layer, previousTransitionInfo, current, transitionToState);
        tentativeToState = next.nameHash;
    }

    listener.UpdateStateEvent(layer, current);
    if (isConfirmed()) {
        listener.UpdateStateEvent(layer, next);
        listener.UpdateTransitionEvent(layer, transition, current, next);
    }
    if (wasInTransition && !inTransition) listener.EndTransitionEvent(layer, transition, previousStateInfo, current);

    const bool wasLeft = previousState != UNSET_STATE && previousState != current.nameHash;
    // The flag keeps a state that stands past 1 from being reported each frame. Leaving a state
    // ignores the flag, and a time below 1 clears it.
    if (wasLeft || (!current.loop && current.normalizedTime > 1 && !triggeredEndState)) {
        listener.EndStateEvent(layer, previousStateInfo, current);
        triggeredEndState = true;
    } else if (current.normalizedTime < 1) {
        triggeredEndState = false;
    }

    previousStateInfo = current;
    previousTransitionInfo = transition;
}

}
