/*
 * Describes the graph asset's data to reflection under fixed field names and finds states in it by
 * id.
 */
#include "framework/core/states/StateMachineGraph.h"

#include "engine/core/Reflection.h"
#include "framework/core/text/Strings.h"

namespace Corvane::Framework {

void StateData::Reflect(TypeBuilder<StateData>& type) {
    type.Field("id", &StateData::id).Field("stateName", &StateData::stateName).Field("position", &StateData::position);
    type.Field("fromAnyStateTransition", &StateData::fromAnyStateTransition);
    type.Field("toAnyStateTransition", &StateData::toAnyStateTransition).Field("comments", &StateData::comments);
}

// Deletes whitespace anywhere in the name, so "Pre Heat" gives "PreHeat"; two names that differ
// only in spaces come out the same.
std::string StateData::CodeStateName() const {
    return ReplaceAny(stateName, " \t\n\r\f\v", "");
}

void TransitionData::Reflect(TypeBuilder<TransitionData>& type) {
    type.Field("fromState", &TransitionData::fromState).Field("toState", &TransitionData::toState);
    type.Field("corners", &TransitionData::corners);
}

void StateMachineGraph::Reflect(TypeBuilder<StateMachineGraph>& type) {
    using Graph = StateMachineGraph;
    type.Base<Asset>().Field("classBaseName", &Graph::classBaseName).Field("nameSpace", &Graph::nameSpace);
    type.Field("startState", &Graph::startState).Field("allowAnyState", &Graph::allowAnyState);
    type.Field("initializeOnAwake", &Graph::initializeOnAwake);
    type.Field("states", &Graph::states).Field("transitions", &Graph::transitions);
}

// Searches the list in order, so the first of several states with the same id is found. The result
// is a copy: changing it leaves the graph as it was. An unknown id gives nullopt.
std::optional<StateData> StateMachineGraph::GetState(std::string_view id) const {
    const auto found = std::ranges::find(states, id, &StateData::id);
    return found == states.end() ? std::nullopt : std::optional(*found);
}

}
