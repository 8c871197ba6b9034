/*
 * Inserts text into source files and shifts its lines to fit. The replacing functions count the
 * groups of spaces before an occurrence, pass the new text through `Indent` and search on after
 * it. The index functions match plain substrings, without parsing the language.
 */
#include "framework/core/text/CodeUtility.h"

#include "framework/core/text/Strings.h"

#include <algorithm>

namespace Corvane::Framework {

// Needs fromIndex <= toIndex <= text.size(); `substr` throws for an index past the end.
std::string CodeUtility::Indent(std::string_view text, int numberOfIndentations, size_t fromIndex, size_t toIndex,
                                bool skipFirstLine) {
    std::string indentation;
    for (int i = 0; i < numberOfIndentations; ++i) indentation += INDENTATION_STRING;
    std::string result(text.substr(0, fromIndex));
    if (!skipFirstLine) result += indentation;
    result += Replace(text.substr(fromIndex, toIndex - fromIndex), LINE_BREAK_SYMBOL,
                      std::string(LINE_BREAK_SYMBOL) + indentation);
    return result.append(text.substr(toIndex));
}

std::string CodeUtility::Indent(std::string_view text, int numberOfIndentations, bool skipFirstLine) {
    return Indent(text, numberOfIndentations, 0, text.size(), skipFirstLine);
}

int CodeUtility::GetIndexOfEarliestDeclaration(std::string_view contents) {
    return StringUtility::IndexOfAny(contents, DeclarationWords);
}

int CodeUtility::GetIndexAfterLastUsing(std::string_view contents) {
    // Cut before the first declaration, so that a `using` inside a class body is not taken for an
    // import.
    if (const int declaration = GetIndexOfEarliestDeclaration(contents); declaration >= 0) {
        contents = contents.substr(0, static_cast<size_t>(declaration));
    }
    // Without a `using`, `rfind` gives `npos`, and a search from there finds nothing either.
    size_t position = contents.find(LINE_END_SYMBOL, contents.rfind(USING_TEXT));
    if (position == contents.npos) return -1;
    position = contents.find_first_not_of("\n\r\t ", position + 1);
    while (position != contents.npos && contents[position] == MACRO_SYMBOL) {
        position = contents.find_first_not_of("\n\r\t ", contents.find(LINE_BREAK_SYMBOL, position));
    }
    // When only white space lies before the declaration, `position` is `npos`, and the size of the
    // cut text is the index of the declaration itself.
    return static_cast<int>(std::min(position, contents.size()));
}

std::string StringUtility::GetIndentationAt(std::string_view text, size_t position) {
    return CodeUtility::Indent("", GetIndentationCountAt(text, position));
}

// A rest of fewer than four spaces is not counted: six spaces give 1.
int StringUtility::GetIndentationCountAt(std::string_view text, size_t position) {
    int count = 0;
    for (text = text.substr(0, position); text.ends_with(CodeUtility::INDENTATION_STRING); ++count) {
        text.remove_suffix(CodeUtility::INDENTATION_STRING.size());
    }
    return count;
}

size_t StringUtility::ReplaceOccurrenceAndKeepIndentation(std::string& text, size_t oldStringIndex,
                                                          std::string_view oldString, std::string_view newString) {
    // The first line is skipped because the indentation before the occurrence already serves it.
    // With eight spaces there, "a\nb" gets eight before the b.
    const std::string indented = CodeUtility::Indent(newString, GetIndentationCountAt(text, oldStringIndex), true);
    text.replace(oldStringIndex, oldString.size(), indented);
    return oldStringIndex + indented.size();
}

std::string StringUtility::ReplaceAndKeepIndentation(std::string text, std::string_view oldString,
                                                     std::string_view newString) {
    // An empty string is found at every index, so the loop would never end.
    if (oldString.empty()) return text;
    for (size_t index = text.find(oldString); index != text.npos;) {
        index = text.find(oldString, ReplaceOccurrenceAndKeepIndentation(text, index, oldString, newString));
    }
    return text;
}

}
