#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// These work on identifiers and file text: letters and case are those of ASCII.
namespace Corvane::Framework {

enum class StringComparison { Ordinal, IgnoreCase };

std::string ToLower(std::string value);
std::string FirstToUpper(std::string value);
std::string FirstToLower(std::string value);

/// Replaces every occurrence; replaced text is not searched again. An empty `oldValue` changes nothing.
std::string Replace(std::string_view originalString, std::string_view oldValue, std::string_view newValue,
                    StringComparison comparisonType = StringComparison::Ordinal);
/// Replaces every occurrence of any of `oldChars`.
std::string ReplaceAny(std::string_view value, std::string_view oldChars, std::string_view newValue);

/// Keeps empty parts: an empty text gives one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Trim(std::string_view text);

void AppendLF(std::string& builder, std::string_view line = {});
void AppendCRLF(std::string& builder, std::string_view line = {});

namespace StringUtility {

/// A label from a member's name: "m_maxSpeed" gives "Max Speed", "UIScale" gives "UI Scale".
std::string GetHumanReadableText(std::string_view programmerText);
/// Whether "iOS" starts at `index`.
bool MatchesIOS(std::string_view programmerText, size_t index);
/// "myValueID" gives "MY_VALUE_ID".
std::string ConvertCamelToScreamCase(std::string_view name);
/// The first index at which any of the strings occurs, or -1.
int IndexOfAny(std::string_view text, std::span<const std::string_view> anyOf);

}
}
