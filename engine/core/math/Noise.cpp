/*
 * Computes gradient noise from hashed lattice coordinates, without any mutable state. PerlinNoise
 * finds the cell around the point, takes from CornerHeight the heights of the four corner planes
 * there, and blends them along x and then y with weights from Fade.
 */
#include "engine/core/math/Noise.h"

#include "engine/core/math/Scalar.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace Corvane::Engine {
namespace {

struct Slope {
    float x, y;
};

constexpr float Diagonal = 0.70710678f;
constexpr std::array<Slope, 8> Slopes = {{{1, 0},
                                          {Diagonal, Diagonal},
                                          {0, 1},
                                          {-Diagonal, Diagonal},
                                          {-1, 0},
                                          {-Diagonal, -Diagonal},
                                          {0, -1},
                                          {Diagonal, -Diagonal}}};

/// The height at offset (dx, dy) of the plane that the lattice point (column, row) tilts.
float CornerHeight(uint32_t column, uint32_t row, float dx, float dy) {
    uint32_t hash = column * 0x9E3779B1u ^ row * 0x85EBCA77u;
    hash = (hash ^ hash >> 15) * 0x2C1B3C6Du;
    hash = (hash ^ hash >> 12) * 0x297A2D39u;
    // The top three bits, 0 to 7, pick one of the eight slopes.
    const Slope slope = Slopes[hash >> 29];
    return slope.x * dx + slope.y * dy;
}

// Its first and second derivatives are zero at t = 0 and t = 1, so neighbouring cells join without
// a crease.
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

}

float PerlinNoise(float x, float y) {
    constexpr float Limit = 1e9f;
    // The test is negated so that NaN also leaves here. The limit keeps both floors within the
    // range of int32_t for the casts below.
    if (!(std::abs(x) < Limit && std::abs(y) < Limit)) return 0.5f;

    const float left = std::floor(x);
    const float bottom = std::floor(y);
    // A direct cast of a negative float to unsigned would be undefined. Unsigned arithmetic then
    // wraps: column -1 becomes 0xFFFFFFFF, and adding 1 gives 0, so both cells beside that lattice
    // line hash the same corners.
    const auto column = static_cast<uint32_t>(static_cast<int32_t>(left));
    const auto row = static_cast<uint32_t>(static_cast<int32_t>(bottom));
    const float dx = x - left;
    const float dy = y - bottom;

    const float across = Fade(dx);
    const float lower =
        LerpUnclamped(CornerHeight(column, row, dx, dy), CornerHeight(column + 1, row, dx - 1, dy), across);
    const float upper = LerpUnclamped(CornerHeight(column, row + 1, dx, dy - 1),
                                      CornerHeight(column + 1, row + 1, dx - 1, dy - 1), across);

    // Unit slopes reach at most half the cell's diagonal.
    return std::clamp(0.5f + LerpUnclamped(lower, upper, Fade(dy)) * Diagonal, 0.0f, 1.0f);
}

}
