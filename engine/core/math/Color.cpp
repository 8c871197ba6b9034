/*
 * Converts colours between hex text, bytes, HSV and linear light. Both HSV functions treat the hue
 * as six sectors of a wheel, starting at red, and the sRGB curves pass alpha through unchanged.
 */
#include "engine/core/math/Color.h"

#include <charconv>

namespace Corvane::Engine {

std::optional<Color> Color::FromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    uint32_t bits = 0;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // Without alpha digits the colour is opaque: "#FFC83D" becomes 0xFFC83DFF.
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    return Color32{uint8_t(bits >> 24), uint8_t(bits >> 16), uint8_t(bits >> 8), uint8_t(bits)}.ToColor();
}

Color Color::FromHsv(Vector3 hsv) {
    const auto channel = [&](float offset) {
        // Pure green has hue 1/3, so the offsets 5, 3 and 1 land on sectors 1, 5 and 3, which give
        // 0, 1 and 0.
        const float sector = Repeat(offset + hsv.x * 6, 6);
        return hsv.z * (1 - hsv.y * Clamp01(std::min(sector, 4 - sector)));
    };
    return {channel(5), channel(3), channel(1)};
}

Vector3 Color::ToHsv() const {
    const float value = std::max({r, g, b});
    const float chroma = value - std::min({r, g, b});
    // Greys have no hue, and going on would divide by 0.
    if (chroma <= 0 || value <= 0) return {0, 0, value};
    const float sector = value == r ? (g - b) / chroma : value == g ? 2 + (b - r) / chroma : 4 + (r - g) / chroma;
    // Reds that lean to blue come out negative: magenta gives -1, moved to 5, a hue of 5/6.
    return {(sector < 0 ? sector + 6 : sector) / 6, chroma / value, value};
}

Color Color::ToLinear() const {
    const auto decode = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return {decode(r), decode(g), decode(b), a};
}

Color Color::ToGamma() const {
    const auto encode = [](float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f; };
    return {encode(r), encode(g), encode(b), a};
}

Color32 Color32::From(Color color) {
    const auto byte = [](float channel) { return uint8_t(RoundToInt(Clamp01(channel) * 255)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}
