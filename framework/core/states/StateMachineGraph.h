/*
 * Describes a state machine as plain data: states with a position, and transitions that name their
 * two ends by string instead of pointing at them. `StateMachineGraph` holds both lists by value.
 */
#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace Corvane::Framework {

struct StateData {
    static void Reflect(TypeBuilder<StateData>& type);

    /// `stateName` without white space.
    std::string CodeStateName() const;
    // A `stateName` of "Idle Walk" gives "IdleWalkState".
    std::string ClassName() const { return CodeStateName() + "State"; }

    std::string id;
    std::string stateName;
    Vector2 position;
    bool fromAnyStateTransition = false;
    bool toAnyStateTransition = false;
    std::string comments;
};

struct TransitionData {
    static void Reflect(TypeBuilder<TransitionData>& type);

    std::string fromState;
    std::string toState;
    std::vector<Vector2> corners;
};

/// A drawing of a state machine, for tools. No machine reads it.
class StateMachineGraph : public Asset {
public:
    static void Reflect(TypeBuilder<StateMachineGraph>& type);

    // Returns a copy, so changing the result leaves `states` as it was.
    std::optional<StateData> GetState(std::string_view id) const;

    std::string classBaseName;
    std::string nameSpace;
    std::string startState;
    bool allowAnyState = false;
    bool initializeOnAwake = true;
    std::vector<StateData> states;
    std::vector<TransitionData> transitions;
};

}
