/*
 * Converts text between UTF-8 and code points and classifies characters with ICU. The functions
 * that take whole strings decode them to UTF-32 first and work on single code points, and those
 * that return text encode the result again, so malformed input comes back as U+FFFD instead of its
 * old bytes. RemoveEmoji walks the decoded text and asks EndOfEmoji at each position how far to
 * skip.
 */
#include "engine/text/Unicode.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace Corvane::Engine::Unicode {
namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t Joiner = 0x200D;
constexpr char32_t EmojiPresentation = 0xFE0F;
constexpr char32_t Keycap = 0x20E3;

bool Has(char32_t codePoint, UProperty property) {
    return u_hasBinaryProperty(static_cast<UChar32>(codePoint), property);
}

/// Where the emoji that starts at `start` ends; `start` itself when there is none.
size_t EndOfEmoji(std::u32string_view text, size_t start) {
    // Reading past the end gives U+0000, which is no emoji, modifier, tag or joiner, so the checks
    // and the loop below stop there by themselves.
    const auto at = [&](size_t index) { return index < text.size() ? text[index] : U'\0'; };
    if (!Has(at(start), UCHAR_EMOJI)) return start;

    size_t end = start + 1;
    // Digits, # and * carry the emoji property too, so they count only as part of a keycap: 1,
    // U+FE0F, U+20E3 ends at start + 3, while a bare 1 returns start and is kept.
    if (at(start) < 0x80) {
        if (at(end) == EmojiPresentation) ++end;
        return at(end) == Keycap ? end + 1 : start;
    }
    const auto isTag = [](char32_t codePoint) { return codePoint >= 0xE0020 && codePoint <= 0xE007F; };
    while (at(end) == EmojiPresentation || Has(at(end), UCHAR_EMOJI_MODIFIER) || isTag(at(end))) ++end;
    // The joined emoji that follows is found by the caller's next step.
    if (at(end) == Joiner && at(end + 1) >= 0x80 && Has(at(end + 1), UCHAR_EMOJI)) ++end;
    return end;
}

}

std::u32string Decode(std::string_view text) {
    std::u32string codePoints;
    // A code point takes at least one byte, so the byte count is always room enough.
    codePoints.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t index = 0; index < length;) {
        UChar32 codePoint = 0;
        // The macro moves index past what it read, which is why the loop has no step of its own.
        U8_NEXT_OR_FFFD(bytes, index, length, codePoint);
        codePoints.push_back(static_cast<char32_t>(codePoint));
    }
    return codePoints;
}

std::string Encode(char32_t codePoint) {
    // The append below does not check its input, so values without a UTF-8 form are replaced
    // first. 0xD800 comes out as the three bytes of U+FFFD.
    if (codePoint > 0x10FFFF || U_IS_SURROGATE(codePoint)) codePoint = Replacement;
    char bytes[U8_MAX_LENGTH];
    size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, codePoint);
    return {bytes, length};
}

std::string Encode(std::u32string_view codePoints) {
    std::string text;
    for (char32_t codePoint : codePoints) text += Encode(codePoint);
    return text;
}

int Length(std::string_view text) {
    return static_cast<int>(Decode(text).size());
}

std::string Truncate(std::string_view text, int length) {
    // A negative length gives empty text and one past the end gives all of it. The cut never
    // splits a byte sequence, but it may part a letter from its combining mark.
    return Encode(Decode(text).substr(0, static_cast<size_t>(std::max(length, 0))));
}

bool IsLetter(char32_t codePoint) {
    return u_isalpha(static_cast<UChar32>(codePoint));
}
bool IsDigit(char32_t codePoint) {
    return u_isdigit(static_cast<UChar32>(codePoint));
}
bool IsWhiteSpace(char32_t codePoint) {
    return u_isWhitespace(static_cast<UChar32>(codePoint));
}
bool IsControl(char32_t codePoint) {
    return u_charType(static_cast<UChar32>(codePoint)) == U_CONTROL_CHAR;
}

char32_t ToUpper(char32_t codePoint) {
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(codePoint)));
}

// Maps one code point to one, so the count stays the same and ß remains ß.
std::string ToUpper(std::string_view text) {
    std::u32string codePoints = Decode(text);
    for (char32_t& codePoint : codePoints) codePoint = ToUpper(codePoint);
    return Encode(codePoints);
}

bool ContainsRightToLeft(std::string_view text) {
    return std::ranges::any_of(Decode(text), [](char32_t codePoint) {
        const UCharDirection direction = u_charDirection(static_cast<UChar32>(codePoint));
        return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
    });
}

std::string RemoveEmoji(std::string_view text) {
    const std::u32string codePoints = Decode(text);
    std::u32string kept;
    for (size_t index = 0; index < codePoints.size();) {
        const size_t end = EndOfEmoji(codePoints, index);
        if (end == index) kept.push_back(codePoints[index]);
        // Without an emoji end equals index, and the walk still has to move on by one.
        index = std::max(end, index + 1);
    }
    return Encode(kept);
}

}
