#pragma once

#include <string>
#include <string_view>

namespace Corvane::Framework::Utf8 {

inline constexpr char32_t Replacement = 0xFFFD;

/// The code point at `position`, which moves past it. A malformed byte reads as Replacement.
char32_t Next(std::string_view text, size_t& position);

void Append(std::string& text, char32_t codePoint);

}
