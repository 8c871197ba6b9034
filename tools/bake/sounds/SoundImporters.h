#pragma once

#include "tools/bake/Importer.h"

namespace Corvane::Bake {

/// Each makes an `AudioClip`, and an `AudioPlayableKey` of the same name that plays it.
Importer SoundImporter();
Importer MusicImporter();

}
