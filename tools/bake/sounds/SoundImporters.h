#pragma once

#include "tools/bake/Importer.h"

namespace Corvane::Bake {

/// `Sound` and `Music` entries each become an `AudioClip` and an `AudioPlayableKey` of the same name that plays it.
/// Every key that is in no enum joins the default library.
void AddSoundImporters(Pipeline& pipeline);

}
