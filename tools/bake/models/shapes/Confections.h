#pragma once

#include "tools/bake/models/shapes/Tube.h"

namespace Corvane::Bake {

struct IcingStyle {
    float thickness = 0.025f;
    /// How far the longest drip runs down.
    float length = 0.14f;
    /// How many drips there are; negative for as many as fit.
    int drips = -1;
    /// The rounding of the edge that it is poured over.
    float round = 0.03f;
    uint32_t seed = 0;
};

/// Icing poured over a cake whose top is at y = 0 and has the given plan (x, z), running down its side in drips.
Surface Icing(const Outline& plan, const IcingStyle& style, float tolerance);

/// A peak of cream squeezed from a star nozzle, centred on the origin.
Surface Dollop(float radius, float height, const Ridges& ridges, float tolerance);

/// A rope of cream piped in a rising coil, as on a cupcake, centred on the origin.
Surface Swirl(float radius, float height, float turns, const Ridges& ridges, float tolerance);

}
