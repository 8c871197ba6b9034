/*
 * Tests a value against a condition, one overload each for bools, ints and floats. Every overload
 * returns from inside its switch, so the throw after it is reached only when the condition holds a
 * number that is none of the enumerators.
 */
#include "game/minigames/core/goals/ConditionSolver.h"

#include "engine/core/Error.h"
#include "engine/core/Math.h"

namespace Corvane::Project::ConditionSolver {
namespace {

[[noreturn]] void ThrowOutOfRange(int condition) {
    throw ArgumentError("condition is out of range: {}", condition);
}

}

bool IsMatching(bool value, BoolCondition condition) {
    switch (condition) {
    case BoolCondition::Ignore: return true;
    case BoolCondition::True: return value;
    case BoolCondition::False: return !value;
    }
    ThrowOutOfRange(int(condition));
}

bool IsMatching(int value, int target, NumericCondition condition) {
    switch (condition) {
    case NumericCondition::Ignore: return true;
    case NumericCondition::Equal: return value == target;
    case NumericCondition::NotEqual: return value != target;
    case NumericCondition::Greater: return value > target;
    case NumericCondition::GreaterOrEqual: return value >= target;
    case NumericCondition::Less: return value < target;
    case NumericCondition::LessOrEqual: return value <= target;
    }
    ThrowOutOfRange(int(condition));
}

// `Equal` and `NotEqual` are exact opposites, but with a positive buffer the ordered tests
// overlap. For target 10 and buffer 0.5, a value of 9.6 matches `Greater` (10.1 > 10) and also
// `Less` (9.1 < 10).
bool IsMatching(float value, float target, NumericCondition condition, float buffer) {
    const bool isEqual = Approximately(value, target);
    switch (condition) {
    case NumericCondition::Ignore: return true;
    case NumericCondition::Equal: return isEqual || std::abs(value - target) <= buffer;
    case NumericCondition::NotEqual: return !isEqual && std::abs(value - target) > buffer;
    case NumericCondition::Greater: return value + buffer > target;
    // The rounding test comes first, so that a value a hair under the target still matches when
    // the buffer is 0.
    case NumericCondition::GreaterOrEqual: return isEqual || value + buffer >= target;
    case NumericCondition::Less: return value - buffer < target;
    case NumericCondition::LessOrEqual: return isEqual || value - buffer <= target;
    }
    ThrowOutOfRange(int(condition));
}

}
