#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace Corvane::Engine {

/// A smooth random vector for every point in space: each component within -1..1, with bumps about one unit apart.
Vector3 Noise3(Vector3 point, uint32_t seed = 0);

}
