#pragma once

#include "engine/geometry/DistanceField.h"
#include "tools/bake/models/surface/Surface.h"

namespace Corvane::Bake {

struct BlendMember {
    Surface solid;
    /// The width of the fillet where it meets the members before it.
    float softness = 0;
    /// Scooped out of the members before it instead of added to them.
    bool cuts = false;
};

/// Melts closed solids into one, like lumps of fondant pressed together. Each keeps its coat.
Surface Blend(const std::vector<BlendMember>& members, float tolerance);

/// The surface of a field, with as few triangles as the tolerance allows.
Surface FieldSurface(const DistanceField& field, const Extent& extent, float cellSize, float tolerance);

}
