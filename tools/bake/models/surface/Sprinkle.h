#pragma once

#include "engine/core/Random.h"
#include "tools/bake/models/surface/Surface.h"

namespace Corvane::Bake {

/// Picks `count` of the places that `draw` offers, at random but well apart.
std::vector<SurfaceVertex> SpreadOut(int count, const std::function<SurfaceVertex()>& draw);

/// Places spread over the surface; none if it has no area.
std::vector<SurfaceVertex> Sprinkle(const Surface& surface, int count, Random& random);

}
