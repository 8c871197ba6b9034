/*
 * Color carries float channels for arithmetic, and Color32 holds the same channels as bytes. The
 * operators go through Vector4 and clamp nothing, so results may leave 0..1 until Color32::From
 * brings them back.
 */
#pragma once

#include "engine/core/math/Vector.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Corvane::Engine {

/// A colour as it is authored: sRGB channels in 0..1 and straight alpha. Arithmetic includes the alpha.
struct Color {
    // Opaque black by default, so a colour built from three channels has alpha 1.
    float r = 0, g = 0, b = 0, a = 1;

    // Defined below the struct, as a constexpr object needs its type to be complete.
    static const Color White, Black, Clear;

    /// Reads "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> FromHex(std::string_view text);
    /// Hue, saturation and value, each in 0..1.
    static Color FromHsv(Vector3 hsv);
    static Color FromVector(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

    Vector3 ToHsv() const;
    Vector4 ToVector() const { return {r, g, b, a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Alpha is kept; a channel of 0.5 becomes about 0.214, and ToGamma turns it back.
    Color ToLinear() const;
    Color ToGamma() const;

    // Two opaque colours add up to an alpha of 2.
    Color operator+(Color other) const { return FromVector(ToVector() + other.ToVector()); }
    Color operator-(Color other) const { return FromVector(ToVector() - other.ToVector()); }
    Color operator*(Color other) const { return FromVector(ToVector() * other.ToVector()); }
    Color operator*(float factor) const { return FromVector(ToVector() * factor); }
    Color operator/(float divisor) const { return FromVector(ToVector() / divisor); }
    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::White{1, 1, 1, 1}, Color::Black{0, 0, 0, 1}, Color::Clear{0, 0, 0, 0};

// A t outside 0..1 goes on past the two colours.
inline Color LerpUnclamped(Color a, Color b, float t) {
    return a + (b - a) * t;
}
inline Color Lerp(Color a, Color b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

/// A colour in four bytes.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    // Rounds to the nearest byte, so a Color32 survives the way through ToColor and back.
    static Color32 From(Color color);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;
};

}
