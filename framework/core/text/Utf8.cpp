/*
 * Decodes and encodes UTF-8 one code point at a time; on malformed input `Next` moves past one
 * byte only, so a caller's loop still goes forward.
 */
#include "framework/core/text/Utf8.h"

#include <bit>

namespace Corvane::Framework::Utf8 {

// Needs position < text.size().
char32_t Next(std::string_view text, size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) return lead;
    // The leading one bits give the length: 0xE2 has three, so two bytes follow. A stray
    // continuation byte has one and gives 0.
    const size_t following = static_cast<size_t>(std::countl_one(lead)) - 1;
    if (following < 1 || following > 3 || position + following > text.size()) return Replacement;
    char32_t codePoint = lead & (0x3Fu >> following);
    for (const char byte : text.substr(position, following)) {
        if ((byte & 0xC0) != 0x80) return Replacement;
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    // Rejects overlong forms: 0xC0 0x80 decodes to 0, below the 0x80 that two bytes must reach.
    constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[following] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return Replacement;
    }
    position += following;
    return codePoint;
}

void Append(std::string& text, char32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
        return;
    }
    const int following = codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    // For U+20AC `following` is 2: the low byte of 0xFF80 >> 2 is 0xE0, and the top bits add 2,
    // giving 0xE2.
    text += static_cast<char>(0xFF80 >> following | codePoint >> 6 * following);
    for (int byte = following - 1; byte >= 0; --byte) text += static_cast<char>(0x80 | (codePoint >> 6 * byte & 0x3F));
}

}
