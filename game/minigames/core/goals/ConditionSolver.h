#pragma once

#include "engine/core/Object.h"

namespace Corvane::Project {

enum class NumericCondition { Ignore, Equal, NotEqual, Greater, GreaterOrEqual, Less, LessOrEqual };
enum class BoolCondition { Ignore, True, False };

/// `Ignore` always matches.
namespace ConditionSolver {

bool IsMatching(bool value, BoolCondition condition);
bool IsMatching(int value, int target, NumericCondition condition);
/// Values that differ only by rounding are equal. `buffer` widens the test, and narrows `NotEqual`.
bool IsMatching(float value, float target, NumericCondition condition, float buffer);

}

}
