#pragma once

#include <string>
#include <string_view>

/// Text is UTF-8 everywhere. Malformed bytes read as U+FFFD, and lengths count code points.
namespace Corvane::Engine::Unicode {

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
std::string Encode(char32_t codePoint);

int Length(std::string_view text);
/// The first `length` code points.
std::string Truncate(std::string_view text, int length);

/// A letter of any script.
bool IsLetter(char32_t codePoint);
bool IsDigit(char32_t codePoint);
bool IsWhiteSpace(char32_t codePoint);
bool IsControl(char32_t codePoint);

char32_t ToUpper(char32_t codePoint);
std::string ToUpper(std::string_view text);

/// Whether any character belongs to a right-to-left script.
bool ContainsRightToLeft(std::string_view text);

/// Drops pictographs, keycaps, flags, and skin-tone, tag and joiner sequences. Bare digits, # and * stay.
std::string RemoveEmoji(std::string_view text);

}
