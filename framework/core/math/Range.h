/*
 * Two small value types for an interval, one of floats and one of integers, with shared constants
 * for the common intervals. Their setters rebuild the whole value from the old and new ends, so
 * both ends change together. The ends are public and the constructors store them as given, so code
 * that needs `min` below `max` must ensure it.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <initializer_list>

namespace Corvane::Framework {

/// A closed interval; content writes it as `[min, max]`. Only `SetMin` and `SetMax` keep the ends in order.
struct Range {
    constexpr Range() = default;
    constexpr Range(float min, float max) : min(min), max(max) {}
    // `min` stays 0, so a negative argument gives reversed ends. Explicit, so that a plain number
    // doesn't turn into a range unnoticed.
    constexpr explicit Range(float max) : max(max) {}
    /// The smallest range that holds them all, and 0.
    static Range Encapsulating(std::initializer_list<Range> ranges);
    // Only declared here, because a constexpr object needs the complete type; the values follow
    // the struct.
    static const Range ZeroToOne, MinusOneToOne, Infinity, PositiveInfinity;

    static void Reflect(TypeBuilder<Range>& type);

    float Min() const { return min; }
    float Max() const { return max; }
    // Pushes the other end along if needed: 0 to 5 with a minimum of 7 becomes 7 to 7.
    void SetMin(float value) { *this = {value, std::max(max, value)}; }
    void SetMax(float value) { *this = {std::min(min, value), value}; }
    float Center() const { return (min + max) / 2; }
    void SetCenter(float center);
    float Size() const { return max - min; }
    /// Keeps the centre; the sign is ignored.
    void SetSize(float size);
    void Encapsulate(Range range) { *this = {std::min(min, range.min), std::max(max, range.max)}; }

    /// Both ends included.
    float Random() const;
    // Qualified, since the member of the same name hides the engine's function.
    float Clamp(float value) const { return Engine::Clamp(value, min, max); }
    /// Limits the length to `max`.
    Vector2 Clamp(Vector2 vector) const { return ClampLength(vector, max); }
    float Lerp(float fraction) const { return Engine::Lerp(min, max, fraction); }
    float LerpUnclamped(float fraction) const { return Engine::LerpUnclamped(min, max, fraction); }
    float Normalize(float value) const { return Clamp01(NormalizeUnclamped(value)); }
    // The ends must differ, as their distance divides. In 2 to 6, the value 5 gives 0.75, and 8
    // gives 1.5, which `Normalize` limits to 1.
    float NormalizeUnclamped(float value) const { return (value - min) / (max - min); }

    std::string ToString() const;
    bool operator==(const Range&) const = default;

    float min = 0;
    float max = 0;
};

inline constexpr Range Range::ZeroToOne{0, 1}, Range::MinusOneToOne{-1, 1},
    Range::Infinity{-Engine::Infinity, Engine::Infinity}, Range::PositiveInfinity{0, Engine::Infinity};

/// The same for integers, whose arithmetic wraps round.
struct RangeInt {
    constexpr RangeInt() = default;
    constexpr RangeInt(int min, int max) : min(min), max(max) {}
    constexpr explicit RangeInt(int max) : max(max) {}
    static RangeInt Encapsulating(std::initializer_list<RangeInt> ranges);
    static const RangeInt ZeroToOne, MinusOneToOne, Infinity, PositiveInfinity;

    static void Reflect(TypeBuilder<RangeInt>& type);

    int Min() const { return min; }
    int Max() const { return max; }
    void SetMin(int value) { *this = {value, std::max(max, value)}; }
    void SetMax(int value) { *this = {std::min(min, value), value}; }
    // Adding in 64 bits avoids undefined overflow, but the sum is narrowed before it is halved, so
    // large ends wrap. Halves are cut towards zero: 1 to 2 gives 1.
    int Center() const { return int(int64_t(min) + max) / 2; }
    void SetCenter(int center);
    // Wraps for spans beyond the range of int: `Infinity` has a size of -1.
    int Size() const { return int(int64_t(max) - min); }
    void Encapsulate(RangeInt range) { *this = {std::min(min, range.min), std::max(max, range.max)}; }

    /// `max` is excluded.
    int Random() const;
    int Clamp(int value) const { return Engine::Clamp(value, min, max); }

    std::string ToString() const;
    bool operator==(const RangeInt&) const = default;

    int min = 0;
    int max = 0;
};

// Integers have no infinity, so the limits of the type stand in for it.
inline constexpr RangeInt RangeInt::ZeroToOne{0, 1}, RangeInt::MinusOneToOne{-1, 1},
    RangeInt::Infinity{INT32_MIN, INT32_MAX}, RangeInt::PositiveInfinity{0, INT32_MAX};

}
