#pragma once

#include <cstdint>
#include <string_view>

namespace Corvane::Engine {

/// FNV-1a: the same in every run and on every platform. Chain texts by passing one's hash as the next one's seed.
constexpr uint64_t StableHash(std::string_view text, uint64_t seed = 0xCBF29CE484222325) {
    for (const char c : text) seed = (seed ^ uint8_t(c)) * 0x100000001B3;
    return seed;
}

}
