#pragma once

#include "tools/bake/Importer.h"

namespace Corvane::Bake {

/// `Icon Name: {of: Cherry, size: 192, yaw: -20, pitch: 22, roll: 0}` makes a sprite of a model or of a template's
/// meshes, on a clear ground.
void AddIcons(Pipeline& pipeline);

}
