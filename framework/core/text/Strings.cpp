/*
 * Changes, splits and searches text with fixed ASCII tests instead of the locale. Bytes above 127
 * match none of the letter tests and pass through case changes untouched. The functions keep no
 * state and return new values, apart from the two that append a line to the caller's string.
 * `GetHumanReadableText` and `ConvertCamelToScreamCase` find word borders by comparing a character
 * with the one before it.
 */
#include "framework/core/text/Strings.h"

#include <algorithm>

namespace Corvane::Framework {
namespace {

constexpr std::string_view WhiteSpace = " \t\n\r\f\v";

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsLetter(char c) {
    return IsUpper(c) || IsLower(c);
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
char ToUpper(char c) {
    return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
char ToLower(char c) {
    return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

}

std::string ToLower(std::string value) {
    for (char& letter : value) letter = letter >= 'A' && letter <= 'Z' ? char(letter - 'A' + 'a') : letter;
    return value;
}

std::string FirstToUpper(std::string value) {
    if (!value.empty()) value.front() = ToUpper(value.front());
    return value;
}

std::string FirstToLower(std::string value) {
    if (!value.empty()) value.front() = ToLower(value.front());
    return value;
}

// Goes from left to right and moves past each match: "aaa" with "aa" replaced by "b" gives "ba".
std::string Replace(std::string_view originalString, std::string_view oldValue, std::string_view newValue,
                    StringComparison comparisonType) {
    const auto same = [comparisonType](char a, char b) {
        return comparisonType == StringComparison::IgnoreCase ? ToUpper(a) == ToUpper(b) : a == b;
    };
    std::string result;
    for (std::string_view rest = originalString; !rest.empty();) {
        // Near the end `substr` may yield fewer characters than `oldValue`, and `equal` is then
        // false because the sizes differ.
        if (!oldValue.empty() && std::ranges::equal(rest.substr(0, oldValue.size()), oldValue, same)) {
            result += newValue;
            rest.remove_prefix(oldValue.size());
        } else {
            result += rest.front();
            rest.remove_prefix(1);
        }
    }
    return result;
}

std::string ReplaceAny(std::string_view value, std::string_view oldChars, std::string_view newValue) {
    std::string result;
    for (const char& c : value) result += oldChars.find(c) == oldChars.npos ? std::string_view(&c, 1) : newValue;
    return result;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    // Starting with one part makes "a," split by a comma give "a" and "".
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(WhiteSpace);
    // Text of white space only must end here, since `substr` throws when it starts at `npos`.
    if (first == text.npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1));
}

void AppendLF(std::string& builder, std::string_view line) {
    builder.append(line).append("\n");
}

void AppendCRLF(std::string& builder, std::string_view line) {
    builder.append(line).append("\r\n");
}

std::string StringUtility::GetHumanReadableText(std::string_view programmerText) {
    if (programmerText.starts_with("m_")) programmerText.remove_prefix(2);
    const std::string text = Replace(programmerText, "_", "");
    std::string result;
    bool previousUpper = false;
    bool previousLetter = false;
    bool spaced = false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Without this branch "iOS" would become "I OS". Clearing `previousUpper` lets a capital
        // that follows start a word: "iOSBuild" gives "iOS Build".
        if (MatchesIOS(text, i)) {
            result += "iOS";
            previousUpper = false;
            previousLetter = true;
            i += 2;
            continue;
        }
        const char c = text[i];
        // `spaced` blocks a second space right after the first: in "maxSpeed" the S gets one, and
        // the p, which also differs in case from its neighbour, must not add another. The test `i
        // >= 2` below keeps "Name" from becoming " Name".
        if ((IsUpper(c) || IsDigit(c)) == previousUpper || i == 0 || spaced) {
            spaced = false;
        } else if (!previousUpper || i >= 2) {
            // The last capital of an acronym starts the next word: "HTMLParser".
            const bool endsAcronym = previousUpper && previousLetter && IsLetter(c);
            // In "UIScale" the c shows that the S began a word, so the space goes before the S
            // already written.
            result.insert(result.size() - (endsAcronym ? 1 : 0), 1, ' ');
            spaced = true;
        }
        result += i == 0 ? ToUpper(c) : c;
        previousLetter = IsLetter(c);
        previousUpper = IsUpper(c);
    }
    return result;
}

bool StringUtility::MatchesIOS(std::string_view programmerText, size_t index) {
    return index < programmerText.size() && programmerText.substr(index).starts_with("iOS");
}

std::string StringUtility::ConvertCamelToScreamCase(std::string_view name) {
    std::string result;
    for (size_t i = 0; i < name.size(); ++i) {
        if (WhiteSpace.find(name[i]) != name.npos) continue;
        // Looks at the previous character of `name`, white space included: "my Value" gives
        // "MY_VALUE", but "my value" gives "MYVALUE".
        if (i > 0 && IsUpper(name[i]) && !IsUpper(name[i - 1])) result += '_';
        result += ToUpper(name[i]);
    }
    return result;
}

int StringUtility::IndexOfAny(std::string_view text, std::span<const std::string_view> anyOf) {
    size_t first = text.npos;
    // `npos` is the largest `size_t`, so a string that does not occur never beats one that does.
    for (const std::string_view candidate : anyOf) first = std::min(first, text.find(candidate));
    return first == text.npos ? -1 : static_cast<int>(first);
}

}
