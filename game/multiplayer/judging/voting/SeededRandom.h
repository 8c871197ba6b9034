#pragma once

#include <array>
#include <cstdint>

namespace Corvane::Project {

/// The subtractive generator that every device of a room must run alike: the same seed gives the same draws on every
/// platform, so its file is compiled with strict floating point.
///
///     SeededRandom random('Q');
///     const int j = random.Below(4);    // 0 to 3
class SeededRandom {
public:
    explicit SeededRandom(int32_t seed);

    /// From 0 to 2147483646.
    int32_t NextRaw();
    /// From 0 to k - 1.
    int Below(int k);

private:
    static constexpr int32_t Modulus = 2147483647;

    std::array<int32_t, 56> table{};
    int first = 0;
    int second = 21;
};

}
