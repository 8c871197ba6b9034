/*
 * Holds the parts of the float and integer intervals that need reflection, random numbers or
 * formatting, with the setters that move or resize both ends together.
 */
#include "framework/core/math/Range.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"

namespace Corvane::Framework {

Range Range::Encapsulating(std::initializer_list<Range> ranges) {
    // Starts as 0 to 0, so 3 to 5 alone gives 0 to 5.
    Range all;
    for (const Range range : ranges) all.Encapsulate(range);
    return all;
}

void Range::Reflect(TypeBuilder<Range>& type) {
    type.Field("min", &Range::min).Field("max", &Range::max);
}

void Range::SetCenter(float center) {
    const float shift = center - Center();
    *this = {min + shift, max + shift};
}

void Range::SetSize(float size) {
    // Half the difference goes to each end: 2 to 6 at size 10 becomes -1 to 9.
    const float growth = (std::abs(size) - Size()) / 2;
    *this = {min - growth, max + growth};
}

float Range::Random() const {
    return Random::Shared().Range(min, max);
}

std::string Range::ToString() const {
    return fmt::format("({} to {})", min, max);
}

RangeInt RangeInt::Encapsulating(std::initializer_list<RangeInt> ranges) {
    RangeInt all;
    for (const RangeInt range : ranges) all.Encapsulate(range);
    return all;
}

void RangeInt::Reflect(TypeBuilder<RangeInt>& type) {
    type.Field("min", &RangeInt::min).Field("max", &RangeInt::max);
}

void RangeInt::SetCenter(int center) {
    // The 64-bit shift can't overflow; the ends are narrowed afterwards.
    const int64_t shift = int64_t(center) - Center();
    *this = {int(min + shift), int(max + shift)};
}

int RangeInt::Random() const {
    // For `ZeroToOne` this leaves only 0.
    return Random::Shared().Range(min, max);
}

std::string RangeInt::ToString() const {
    return fmt::format("({} to {})", min, max);
}

}
