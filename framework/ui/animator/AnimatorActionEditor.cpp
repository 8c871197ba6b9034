/*
 * Turns the events of an AnimatorListener into runs of the authored actions. InitializeActions
 * files each action in one of seven dictionaries by execution type and transition point, and the
 * handlers run those that fit their event, looked up by state hash. For timed actions the last
 * time seen is remembered, and what lies between it and the present time runs. The listener raises
 * start events before the updates of the same frame, so OnStateStart can clear a state's
 * remembered time before it is read.
 */
#include "framework/ui/animator/AnimatorActionEditor.h"

#include "engine/core/Reflection.h"
#include "framework/core/scenes/SceneObjectExtensions.h"

namespace Corvane::Framework {
namespace {

// Equals the -1 for which TryExecute skips the filter.
constexpr int NoState = AnimatorListener::UNSET_STATE;
// Below 0, since an action's time must be strictly greater than the previous one; starting from 0
// would miss an action at 0.
constexpr float BeforeStart = -1;

/// Notes the time and gives the one noted before.
float Exchange(std::unordered_map<int, float>& previousTimes, int hash, float time) {
    // try_emplace leaves an existing entry alone, so BeforeStart is put in just for a hash that is
    // absent.
    return std::exchange(previousTimes.try_emplace(hash, BeforeStart).first->second, time);
}

}

void AnimatorActionEditor::Reflect(TypeBuilder<AnimatorActionEditor>& type) {
    type.Base<Component>().Field("actionProviders", &AnimatorActionEditor::actionProviders).Shorthand();
}

void AnimatorActionEditor::OnValidate(Validation& validation) {
    const auto animator = GetComponent<Animator>();
    if (!animator) return validation.Error("needs an Animator beside it");
    const auto expectState = [&](const AnimatorId& state) {
        validation.Expect(animator->HasState(state), "the animator has no state '{}'", state.Name());
    };
    for (const auto& provider : actionProviders) {
        // This also binds the bundles to the animator, and a bundle throws here if it holds an
        // action of another kind.
        provider->Initialize(animator);
        for (const auto& action : provider->GetActions()) {
            expectState(action->state);
            std::ranges::for_each(action->filteredStates, expectState);
        }
    }
}

void AnimatorActionEditor::OnCreate() {
    InitializeActions(GetComponent<Animator>());
    animatorListener = GetOrAddComponent<AnimatorListener>(Owner());
    listening.push_back(animatorListener->FirstStateStartEvent += {this, &AnimatorActionEditor::OnFirstStateStart});
    listening.push_back(animatorListener->UpdateStateEvent += {this, &AnimatorActionEditor::OnStateUpdate});
    listening.push_back(animatorListener->StartStateEvent += {this, &AnimatorActionEditor::OnStateStart});
    listening.push_back(animatorListener->StartTransitionEvent += {this, &AnimatorActionEditor::OnTransitionStart});
    listening.push_back(animatorListener->UpdateTransitionEvent += {this, &AnimatorActionEditor::OnTransitionUpdate});
    listening.push_back(animatorListener->EndTransitionEvent += {this, &AnimatorActionEditor::OnTransitionEnd});
    listening.push_back(animatorListener->TransitionInterruptedEvent +=
                        {this, &AnimatorActionEditor::OnTransitionInterrupted});
}

void AnimatorActionEditor::OnDestroy() {
    if (!animatorListener) return;
    listening.clear();
}

void AnimatorActionEditor::InitializeActions(const Ref<Animator>& animator) {
    // Emptied first, so that a repeated call doesn't file an action twice.
    enterStartActions = enterEndActions = exitStartActions = exitEndActions = {};
    enterTimeActions = timeActions = exitTimeActions = {};
    for (const auto& provider : actionProviders) {
        provider->Initialize(animator);
        for (const auto& action : provider->GetActions()) DictionaryFor(*action).Add(action);
    }
}

ActionDictionary& AnimatorActionEditor::DictionaryFor(const AnimatorAction& action) {
    // transitionPoint plays no part for these.
    if (action.executionType == ExecutionType::Time) return timeActions;
    const bool enters = action.executionType == ExecutionType::Enter;
    if (!enters && action.executionType != ExecutionType::Exit) throw ArgumentError("executionType is out of range");
    switch (action.transitionPoint) {
    case TransitionPoint::Start: return enters ? enterStartActions : exitStartActions;
    case TransitionPoint::Time: return enters ? enterTimeActions : exitTimeActions;
    case TransitionPoint::End: return enters ? enterEndActions : exitEndActions;
    }
    // Reached when no case matches, as an enum can hold a value other than its named ones.
    throw ArgumentError("transitionPoint is out of range");
}

void AnimatorActionEditor::OnFirstStateStart(int, State state) {
    enterStartActions.Execute(state.nameHash, NoState);
    // With no transition to step through, the range from -1 to 1 runs the enter actions timed from
    // 0 to 1 all at once.
    enterTimeActions.Execute(state.nameHash, NoState, BeforeStart, 1);
    enterEndActions.Execute(state.nameHash, NoState);
}

void AnimatorActionEditor::OnStateStart(int, State, State to) {
    // A state entered again counts from before its start, so its action at time 0 runs again.
    statePreviousTimes.erase(to.nameHash);
}

/// A state that fades into itself is reported twice a frame, at two times, which would look like a loop each time.
bool AnimatorActionEditor::IsBeingRestarted(int layer, State state) const {
    const auto animator = GetComponent<Animator>();
    const AnimatorStateInfo next = animator ? animator->NextState(layer) : AnimatorStateInfo();
    return next.nameHash == state.nameHash && next.normalizedTime != state.normalizedTime;
}

void AnimatorActionEditor::OnStateUpdate(int layer, State state) {
    // OnStateStart has erased the remembered time and this return leaves it so. The first update
    // after the fade then catches up: at 0.3, an action at 0.2 runs.
    if (IsBeingRestarted(layer, state)) return;
    // A state that doesn't loop stands still at its end, and goes back only by starting again.
    const float time = state.loop ? Repeat(state.normalizedTime, 1) : std::min(state.normalizedTime, 1.0f);
    const float previous = Exchange(statePreviousTimes, state.nameHash, time);
    // Without looping, a drop from 0.6 to 0.1 is a restart; taken as a wrap it would also run an
    // action at 0.8.
    timeActions.Execute(state.nameHash, NoState, !state.loop && time < previous ? BeforeStart : previous, time);
}

void AnimatorActionEditor::OnTransitionStart(int, Transition, State from, State to) {
    // When A, on its way to B, is turned towards C, its exit start actions have already run for B,
    // so just the enter start actions of C follow.
    if (!std::exchange(lastTransitionWasInterrupted, false)) exitStartActions.Execute(from.nameHash, to.nameHash);
    enterStartActions.Execute(to.nameHash, from.nameHash);
}

void AnimatorActionEditor::OnTransitionUpdate(int, Transition transition, State from, State to) {
    // Exchanged once for both dictionaries, because a second call would return the time just noted
    // and no action would count as passed.
    const float previous = Exchange(transitionPreviousTimes, transition.nameHash, transition.normalizedTime);
    exitTimeActions.Execute(from.nameHash, to.nameHash, previous, transition.normalizedTime);
    enterTimeActions.Execute(to.nameHash, from.nameHash, previous, transition.normalizedTime);
}

void AnimatorActionEditor::OnTransitionEnd(int, Transition transition, State from, State to) {
    transitionPreviousTimes.erase(transition.nameHash);
    // Each side is filtered by the state at the opposite end.
    exitEndActions.Execute(from.nameHash, to.nameHash);
    enterEndActions.Execute(to.nameHash, from.nameHash);
}

void AnimatorActionEditor::OnTransitionInterrupted(int, Transition transition, State, State) {
    lastTransitionWasInterrupted = true;
    transitionPreviousTimes.erase(transition.nameHash);
}

}
