/*
 * Converts between floats and the raw bits of half floats, using pure functions that share only
 * the constants below. Encoding settles NaN, overflow and zero first, then scales what remains to
 * a whole number of fraction steps. Decoding splits the fields and scales back.
 */
#include "engine/core/math/Half.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvane::Engine {
namespace {

constexpr int FractionBits = 10;
constexpr int SmallestExponent = -14;
constexpr uint16_t SignBit = 0x8000;
constexpr uint16_t InfinityBits = 0x7C00;
constexpr uint16_t NotANumberBits = 0x7E00;
constexpr uint16_t FractionMask = 0x03FF;

}

uint16_t FloatToHalf(float value) {
    const uint16_t sign = std::signbit(value) ? SignBit : 0;
    const float size = std::abs(value);
    if (std::isnan(size)) return sign | NotANumberBits;
    // 65520 is halfway between 65504, the largest finite half, and 65536. The tie goes to
    // infinity, while 65519 still rounds down to 65504.
    if (size >= 65520.0f) return sign | InfinityBits;
    if (size == 0) return sign;

    // The leading 1 of a normal number, and any carry from rounding, add themselves to the exponent field.
    const int exponent = std::max(std::ilogb(size), SmallestExponent);
    // For 1.5 the exponent is 0 and `steps` is 1536, so the sum is 14 * 1024 + 1536 = 0x3E00.
    // Below 2^-14 the exponent stays at -14 and `steps` alone forms the bits: 2^-24 gives 1.
    const int steps = static_cast<int>(std::nearbyint(std::ldexp(size, FractionBits - exponent)));
    return static_cast<uint16_t>(sign | (((exponent - SmallestExponent) << FractionBits) + steps));
}

float HalfToFloat(uint16_t bits) {
    const int exponentField = (bits & InfinityBits) >> FractionBits;
    const int fraction = bits & FractionMask;

    float size = 0;
    if ((bits & InfinityBits) == InfinityBits) {
        size = fraction ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
    } else if (exponentField == 0) {
        size = std::ldexp(static_cast<float>(fraction), SmallestExponent - FractionBits);
    } else {
        size = std::ldexp(static_cast<float>(fraction + (1 << FractionBits)),
                          exponentField - 1 + SmallestExponent - FractionBits);
    }
    return bits & SignBit ? -size : size;
}

}
