/*
 * Turns JSON text into a JsonValue by recursive descent. ParseValue looks at the next character
 * and hands over to the method for strings, arrays, objects or tokens; arrays and objects call it
 * again for what they hold. All share position, the next unread character, and all but ParseToken
 * expect the opening character to be consumed already. Beyond standard JSON, comments, NaN,
 * infinities and a few more escapes are accepted. Errors end the parse through Fail.
 */
#include "framework/core/json/JsonText.h"
#include "framework/core/text/Utf8.h"

#include <charconv>
#include <limits>
#include <optional>
#include <unordered_map>

namespace Corvane::Framework {
namespace {

constexpr std::string_view WhiteSpace = " \t\n\r\f\v";
// The slash ends a token so that a comment may follow a number directly, as in "1//x".
constexpr std::string_view TokenEnds = " \t\n\r\f\v,:]}/";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

class Parser {
public:
    explicit Parser(std::string_view text) : text(text) {
        if (text.starts_with(ByteOrderMark)) position = ByteOrderMark.size();
    }

    JsonValue ParseValue(int depth) {
        SkipSpace();
        if (AtEnd()) Fail("Unexpected end of input");
        if (Take('"')) return ParseString();
        if (Take('[')) return ParseArray(depth + 1);
        if (Take('{')) return ParseObject(depth + 1);
        return ParseToken();
    }

private:
    bool AtEnd() const { return position >= text.size(); }

    bool Take(char expected) {
        if (AtEnd() || text[position] != expected) return false;
        ++position;
        return true;
    }

    bool TakeAfterSpace(char expected) {
        SkipSpace();
        return Take(expected);
    }

    [[noreturn]] void Fail(const std::string& reason) const {
        // Shows up to 50 characters, starting 20 before the position: at 100, those from 80 to
        // 129.
        const size_t start = position > 20 ? position - 20 : 0;
        throw JsonParseError("Error while parsing: " + reason + "; context = <" + std::string(text.substr(start, 50)) +
                             ">");
    }

    void SkipPast(std::string_view terminator) {
        const size_t found = text.find(terminator, position + 2);
        position = found == text.npos ? text.size() : found + terminator.size();
    }

    void SkipSpace() {
        while (!AtEnd()) {
            const std::string_view rest = text.substr(position);
            if (WhiteSpace.find(rest.front()) != rest.npos) {
                ++position;
            } else if (rest.starts_with("//")) {
                SkipPast("\n");
            } else if (rest.starts_with("/*")) {
                SkipPast("*/");
            } else {
                return;
            }
        }
    }

    JsonValue ParseToken() {
        // Searching from the second character on makes a token at least one long, so a stray "]"
        // is named in the error.
        const size_t end = std::min(text.find_first_of(TokenEnds, position + 1), text.size());
        const std::string_view token = text.substr(position, end - position);
        std::optional<JsonValue> value = Interpret(token);
        if (!value) Fail("unable to parse; invalid token \"" + std::string(token.substr(0, 50)) + "\"");
        // Moved only on success, so that the context of a failure is the token itself.
        position = end;
        return std::move(*value);
    }

    static std::optional<JsonValue> Interpret(std::string_view token) {
        if (token == "null") return JsonValue();
        if (token == "true") return JsonValue(true);
        if (token == "false") return JsonValue(false);
        if (token == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (token == "Infinity") return std::numeric_limits<double>::infinity();
        if (token == "-Infinity") return -std::numeric_limits<double>::infinity();
        // Needed because from_chars for a double would also read "inf" and "nan".
        if (token.find_first_not_of("0123456789+-.eE") != token.npos) return std::nullopt;
        // "5" becomes an integer, "5.0" and "5e3" a double. An integer beyond int64_t is refused,
        // not rounded to a double.
        return token.find_first_of(".eE") == token.npos ? ToNumber<int64_t>(token) : ToNumber<double>(token);
    }

    template <class Number> static std::optional<JsonValue> ToNumber(std::string_view token) {
        Number number{};
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), number);
        // "1-2" passes the character test, but the conversion stops after the 1, so it is refused
        // here.
        if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
        return number;
    }

    /// The code unit of four hexadecimal digits at `index`.
    std::optional<char32_t> CodeUnitAt(size_t index) const {
        if (index + 4 > text.size()) return std::nullopt;
        uint32_t unit = 0;
        const char* last = text.data() + index + 4;
        // from_chars stops at the first character that is no hexadecimal digit, so reaching last
        // proves all four.
        if (std::from_chars(text.data() + index, last, unit, 16).ptr != last) return std::nullopt;
        return unit;
    }

    char32_t ParseUnicodeEscape() {
        const std::optional<char32_t> high = CodeUnitAt(position);
        if (!high) Fail("invalid escape sequence \\u" + std::string(text.substr(position, 4)));
        position += 4;
        if (*high < 0xD800 || *high > 0xDFFF) return *high;
        // A high surrogate needs a low one escaped right behind it. Without that the replacement
        // character is returned, and position stays before whatever follows, which is then read on
        // its own.
        const auto low = text.substr(position).starts_with("\\u") ? CodeUnitAt(position + 2) : std::nullopt;
        if (*high > 0xDBFF || !low || *low < 0xDC00 || *low > 0xDFFF) return Utf8::Replacement;
        position += 6;
        // D83D and DE00 give 10000 + F400 + 200 = 1F600, all in hexadecimal.
        return 0x10000 + ((*high - 0xD800) << 10) + (*low - 0xDC00);
    }

    char32_t ParseEscape() {
        if (AtEnd()) Fail("Unexpected end of input");
        switch (const char letter = text[position++]) {
        case '"':
        case '\\':
        case '/': return static_cast<char32_t>(letter);
        case 'a': return '\a';
        case 'b': return '\b';
        case 'f': return '\f';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        case '0': return 0;
        case 'u': return ParseUnicodeEscape();
        default: Fail(std::string("invalid escape sequence \\") + letter);
        }
    }

    std::string ParseString() {
        std::string result;
        // An escaped quote does not end the string, since it is consumed together with its
        // backslash.
        while (!Take('"')) {
            if (AtEnd()) Fail("No closing \" when parsing a string");
            Utf8::Append(result, Take('\\') ? ParseEscape() : Utf8::Next(text, position));
        }
        return result;
    }

    // Arrays and objects recurse, so this bounds the stack that a text can use. The outermost one
    // has depth 1.
    void CheckDepth(int depth) const {
        if (depth > MaxJsonDepth) Fail("Nesting is too deep");
    }

    JsonValue ParseArray(int depth) {
        CheckDepth(depth);
        JsonValue::Array elements;
        if (TakeAfterSpace(']')) return elements;
        while (!AtEnd()) {
            // After a comma a value must follow: in "[1,]" the bracket reaches ParseToken, which
            // fails.
            elements.push_back(ParseValue(depth));
            if (TakeAfterSpace(']')) return elements;
            if (!Take(',')) break;
            SkipSpace();
        }
        Fail("No closing ] for array");
    }

    JsonValue ParseObject(int depth) {
        CheckDepth(depth);
        JsonValue::Object entries;
        std::unordered_map<std::string, size_t> positions; // a search per key would be quadratic in a peer's text
        if (TakeAfterSpace('}')) return entries;
        while (!AtEnd()) {
            if (!Take('"')) Fail("Expected initial \" when parsing a string");
            std::string key = ParseString();
            if (!TakeAfterSpace(':')) Fail("Expected : after key \"" + key + "\"");
            // A repeated key keeps its first place and gets the last value: a=1, b=2, a=3 gives
            // a=3, b=2. Indexes are stored because pointers into entries would dangle when it
            // grows.
            const auto [known, isNew] = positions.try_emplace(key, entries.size());
            if (isNew) entries.push_back({std::move(key), {}});
            entries[known->second].value = ParseValue(depth);
            if (TakeAfterSpace('}')) return entries;
            if (!Take(',')) break;
            SkipSpace();
        }
        Fail("No closing } for object");
    }

    // Only a view, so the text must outlive the parser.
    std::string_view text;
    size_t position = 0;
};

}

JsonValue ParseJson(std::string_view text) {
    // Reads one value; what follows it in the text is not looked at.
    return Parser(text).ParseValue(0);
}

}
