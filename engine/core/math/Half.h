#pragma once

#include <cstdint>

namespace Corvane::Engine {

/// The bits of the nearest IEEE 754 binary16 number, ties to even. Beyond 65504 it is infinity.
uint16_t FloatToHalf(float value);

/// The exact value of binary16 bits.
float HalfToFloat(uint16_t bits);

}
