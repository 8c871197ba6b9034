/*
 * Averages six flat samples, so the result stays within the range of a single one.
 */
#include "game/minigames/core/interaction/MathfEx.h"

#include "engine/core/math/Noise.h"

namespace Corvane::Project::MathfEx {

float PerlinNoise3D(float x, float y, float z) {
    using Engine::PerlinNoise;
    return (PerlinNoise(x, y) + PerlinNoise(x, z) + PerlinNoise(y, z) + PerlinNoise(y, x) + PerlinNoise(z, x) +
            PerlinNoise(z, y)) /
           6;
}

}
