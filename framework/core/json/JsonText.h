#pragma once

#include "framework/core/json/JsonValue.h"

#include <stdexcept>

// The text form of the game's JSON. It is a dialect: NaN and Infinity are numbers, "\a" and "\0" are escapes, comments
// are skipped and whatever follows the first value is ignored. Saved profiles and other players depend on it.
namespace Corvane::Framework {

/// Arrays and objects nest at most this deep, so that no text can exhaust the stack.
inline constexpr int MaxJsonDepth = 128;

/// The message begins with "Error while parsing: ".
class JsonParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Parses the first value of `text`. Throws JsonParseError.
JsonValue ParseJson(std::string_view text);

/// Pure ASCII: compact, or indented by four spaces when `pretty`.
std::string PrintJson(const JsonValue& value, bool pretty = false);

}
