#pragma once

#include <array>
#include <string>
#include <string_view>

// Editing generated source text without losing its indentation.
namespace Corvane::Framework {

namespace CodeUtility {

inline constexpr std::string_view INDENTATION_STRING = "    ";
inline constexpr std::string_view LINE_BREAK_SYMBOL = "\n";
inline constexpr std::string_view USING_TEXT = "using ";
inline constexpr char LINE_END_SYMBOL = ';';
inline constexpr char MACRO_SYMBOL = '#';
inline constexpr std::array<std::string_view, 6> DeclarationWords{"private", "protected", "public",
                                                                  "class",   "struct",    "enum"};

/// Indents every line between the two indices, empty ones too.
std::string Indent(std::string_view text, int numberOfIndentations, size_t fromIndex, size_t toIndex,
                   bool skipFirstLine = false);
std::string Indent(std::string_view text, int numberOfIndentations, bool skipFirstLine = false);
/// -1 when there is none.
int GetIndexOfEarliestDeclaration(std::string_view contents);
/// Where a line can be inserted after the import lines; -1 when there are none.
int GetIndexAfterLastUsing(std::string_view contents);

}

namespace StringUtility {

/// The whole groups of four spaces that end at `position`.
std::string GetIndentationAt(std::string_view text, size_t position);
int GetIndentationCountAt(std::string_view text, size_t position);
/// Returns the index just past the inserted text.
size_t ReplaceOccurrenceAndKeepIndentation(std::string& text, size_t oldStringIndex, std::string_view oldString,
                                           std::string_view newString);
/// Inserted text is not searched again.
std::string ReplaceAndKeepIndentation(std::string text, std::string_view oldString, std::string_view newString);

}
}
