#pragma once

#include "tools/bake/models/surface/Surface.h"

namespace Corvane::Bake {

enum class UvLayout {
    /// Each piece fills the unit square in its own way.
    Pieces,
    /// No two triangles share a texel, and all have the same scale. Works for any model, at the price of seams.
    Unique,
    /// Like a cloth laid over the model from above: one seamless disc, with the underside in a corner.
    /// Free of overlaps for one solid whose whole surface can be seen from its middle, as a cake's can.
    Drape,
    Top,
    Front,
    /// u runs round the y axis, `turns` times over, with the front at 0.5; v runs up the sides, from the lowest point
    /// that faces outwards to the highest.
    Around,
};

void Unwrap(Solids& solids, UvLayout layout, float turns = 1);

}
