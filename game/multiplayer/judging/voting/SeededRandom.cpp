/*
 * Fills 55 slots from the seed, then makes each draw by subtracting one slot from another and
 * storing the result back, so a value depends on the draws before it.
 */
#include "game/multiplayer/judging/voting/SeededRandom.h"

#include <limits>

namespace Corvane::Project {

SeededRandom::SeededRandom(int32_t seed) {
    // Negating the minimum would overflow, so the maximum replaces it. Seeds 5 and -5 give the
    // same draws.
    const int32_t magnitude = seed == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max()
                                                                          : (seed < 0 ? -seed : seed);
    int32_t mj = 161803398 - magnitude;
    table[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        const int ii = (21 * i) % 55;
        table[ii] = mk;
        mk = mj - mk;
        if (mk < 0) mk += Modulus;
        mj = table[ii];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i < 56; ++i) {
            table[i] -= table[1 + (i + 30) % 55];
            if (table[i] < 0) table[i] += Modulus;
        }
    }
}

int32_t SeededRandom::NextRaw() {
    // Indices wrap from 55 to 1, skipping slot 0; the first draw uses slots 1 and 22.
    if (++first >= 56) first = 1;
    if (++second >= 56) second = 1;
    int32_t value = table[first] - table[second];
    if (value == Modulus) value = Modulus - 1;
    if (value < 0) value += Modulus;
    table[first] = value;
    return value;
}

// The scaled draw stays below 1, so truncation stays below k: raw 1073741823 with k = 4 gives 1.
int SeededRandom::Below(int k) {
    const double scale = 1.0 / Modulus;
    return int((NextRaw() * scale) * k);
}

}
