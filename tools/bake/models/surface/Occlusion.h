#pragma once

#include "tools/bake/models/surface/Surface.h"

namespace Corvane::Bake {

struct OcclusionSettings {
    /// 0 leaves every vertex open, 1 lets creases go fully dark.
    float strength = 1;
    /// Things further away than this cast no shade.
    float reach = 0.1f;
    /// Also shades as if the model stood on a floor.
    bool floor = false;
};

/// Sets each vertex's `openness` from how much of the model hides the sky from it.
/// Adds vertices where a long triangle would smear the shade.
void BakeOcclusion(Solids& solids, const OcclusionSettings& settings);

}
