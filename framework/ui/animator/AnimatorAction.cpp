/*
 * Decides which actions of a state run. A dictionary looks them up by the hash of the state, the
 * timed one keeps those whose time was passed, and TryExecute then applies the action's own filter
 * to the state at the other end.
 */
#include "framework/ui/animator/AnimatorAction.h"

#include "engine/core/Reflection.h"

namespace Corvane::Framework {

void AnimatorAction::Reflect(TypeBuilder<AnimatorAction>& type) {
    type.Field("state", &AnimatorAction::state)
        .Required()
        .Shorthand()
        .Field("executionType", &AnimatorAction::executionType)
        .Field("transitionPoint", &AnimatorAction::transitionPoint)
        .Field("time", &AnimatorAction::time)
        .Field("filter", &AnimatorAction::filter)
        .Field("filteredStates", &AnimatorAction::filteredStates);
}

void AnimatorAction::TryExecute(int otherState) {
    const bool isListed = std::ranges::count(filteredStates, otherState, &AnimatorId::Hash) > 0;
    // This is the filter value that would forbid the run. With IncludeStates and a list of A,
    // coming from B gives IncludeStates and blocks, while coming from A gives ExcludeStates and
    // runs. NoFilter equals neither.
    const TransitionFilter objecting = isListed ? TransitionFilter::ExcludeStates : TransitionFilter::IncludeStates;
    if (otherState == -1 || filter != objecting) Execute();
}

void AnimationActionBundle::Reflect(TypeBuilder<AnimationActionBundle>& type) {
    type.Base<IAnimationActionProvider>()
        .Field("name", &AnimationActionBundle::name)
        .Field("actions", &AnimationActionBundle::actions);
}

ActionBundleAttribute::ActionBundleAttribute(std::string label, std::string_view htmlColor)
    : Label(std::move(label)), Color(Engine::Color::FromHex(htmlColor).value_or(Engine::Color::White).WithAlpha(0.6f)) {
}

// The span views the stored vector, so adding an action to that state may invalidate it.
std::span<const std::shared_ptr<AnimatorAction>> ActionDictionary::ActionsOf(int state) const {
    const auto found = actions.find(state);
    if (found == actions.end()) return {};
    return found->second;
}

void ActionDictionary::Execute(int state, int otherState) const {
    for (const auto& action : ActionsOf(state)) action->TryExecute(otherState);
}

void TimeActionDictionary::Execute(int state, int otherState, float previousTime, float time) const {
    for (const auto& action : ActionsOf(state)) {
        const bool isAfterPrevious = action->time > previousTime;
        const bool isReached = action->time <= time;
        // After a wrap from 0.9 to 0.1, actions at 0.95 and 0.05 run and one at 0.5 doesn't. The
        // previous time itself is left out, so an action exactly on it isn't run by two steps in a
        // row.
        if (time < previousTime ? isAfterPrevious || isReached : isAfterPrevious && isReached)
            action->TryExecute(otherState);
    }
}

}
