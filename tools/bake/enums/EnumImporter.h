#pragma once

#include "tools/bake/Importer.h"

namespace Corvane::Bake {

/// `Enum Name:` entries become the enum's asset and one for each item. See docs/framework.md.
void ImportEnum(Import& import);

}
