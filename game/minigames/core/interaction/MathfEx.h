#pragma once

namespace Corvane::Project::MathfEx {

/// Noise in 3D from the flat noise: the mean of its samples at (x, y), (x, z), (y, z), (y, x), (z, x) and (z, y).
float PerlinNoise3D(float x, float y, float z);

}
