#pragma once

#include "tools/bake/models/shapes/Lathe.h"

namespace Corvane::Bake {

/// A sausage along a path, with rounded ends unless it is closed. `radii` are spread evenly along its length.
Surface Tube(Path path, bool closed, const std::vector<float>& radii, const Ridges& ridges, float tolerance);

/// A coil rising from the origin whose radius goes from `bottomRadius` to `topRadius`.
Path Helix(float bottomRadius, float topRadius, float height, float turns, float tolerance);

/// Part of a level circle, centred on the front.
Path Arc(float radius, float degrees, float tolerance);

}
