#pragma once

#include "engine/core/math/Rotation.h"

#include <cstdint>
#include <deque>
#include <utility>

namespace Corvane::Engine {

/// A seedable generator (SplitMix64) that gives the same numbers on every platform.
class Random {
public:
    explicit Random(uint64_t seed = 0) : state(seed) {}

    /// The application's generator, which gameplay draws from.
    static Random& Shared();
    /// A second one for sparks and pitch, so that what is seen and heard never changes what happens.
    static Random& Cosmetic();

    uint64_t Next();
    /// In [0, 1].
    float Value();
    /// In [min, max].
    float Range(float min, float max) { return LerpUnclamped(min, max, Value()); }
    /// In [min, max); `min` when the range is empty.
    int Range(int min, int max);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Quaternion Rotation();

    template <class List> void Shuffle(List& list) {
        for (int i = int(list.size()) - 1; i > 0; --i) std::swap(list[i], list[Range(0, i + 1)]);
    }

    /// Makes the next draws land at these fractions of their ranges. For tests.
    void Script(std::initializer_list<float> fractions) { scripted.insert(scripted.end(), fractions); }

private:
    uint64_t state;
    std::deque<float> scripted;
};

}
