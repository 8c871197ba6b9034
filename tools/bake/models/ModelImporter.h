#pragma once

#include "tools/bake/Importer.h"

namespace Corvane::Bake {

/// Makes a `Mesh` of each `Model` entry.
Importer ModelImporter();

}
