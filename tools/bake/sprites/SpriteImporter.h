#pragma once

#include "tools/bake/Importer.h"

namespace Corvane::Bake {

/// `Sprite` and `Atlas` entries: SVG drawn into a texture. See docs/ui.md.
void AddSpriteImporters(Pipeline& pipeline);

}
