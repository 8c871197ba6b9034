#pragma once

#include "tools/bake/models/shapes/Paths.h"

namespace Corvane::Bake {

/// Gives an outline in the xy plane a thickness along z, centred on z = 0, with its edges rounded by `round`.
Surface Extrude(const Outline& outline, float depth, float round, float tolerance);

/// The outline with its corners rounded off and needless points dropped.
Outline Soften(const Outline& outline, float radius, float tolerance);

}
