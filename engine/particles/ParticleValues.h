#pragma once

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/math/Gradient.h"

namespace Corvane::Engine {

/// A number drawn anew for each particle. Content writes `0.5` or `[0.4, 0.6]`.
struct ParticleValue {
    ParticleValue(float constant = 0) : min(constant), max(constant) {}
    ParticleValue(float min, float max) : min(min), max(max) {}
    static void Reflect(TypeBuilder<ParticleValue>& type);

    float Draw(Random& random) const { return random.Range(min, max); }
    bool operator==(const ParticleValue&) const = default;

    float min, max;
};

/// A colour drawn anew for each particle. Content writes a colour, `{oneOf: [colours]}` or `{between: gradient}`.
struct ParticleColor {
    ParticleColor(Color constant = Color::White) : oneOf{constant} {}
    static void Reflect(TypeBuilder<ParticleColor>& type);

    Color Draw(Random& random) const;
    /// The colour, when there is only one; otherwise the first.
    Color First() const { return between ? between->Evaluate(0) : oneOf.empty() ? Color::White : oneOf[0]; }
    bool operator==(const ParticleColor&) const = default;

    std::vector<Color> oneOf;
    /// Goes before `oneOf`.
    std::optional<Gradient> between;
};

}
