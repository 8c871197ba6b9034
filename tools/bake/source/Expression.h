#pragma once

#include "engine/core/FunctionRef.h"
#include "engine/core/reflection/Value.h"

namespace Corvane::Bake {

/// Gives the value of a parameter or constant; throws `Error` if there is none of that name.
using VariableLookup = Engine::FunctionRef<Engine::Value(std::string_view name)>;

/// Replaces `$name`, `$name.member` and `$(expression)` in a text, and `$$` by `$`. A text that is nothing but one of
/// them becomes that value, whatever its kind. Throws `Error` for a mistake.
Engine::Value Substitute(const Engine::Value& text, VariableLookup lookup);

/// False for nothing, "", "false", 0 and an empty list.
bool IsTrue(const Engine::Value& value);

}
