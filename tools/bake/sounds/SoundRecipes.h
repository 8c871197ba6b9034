#pragma once

#include "tools/bake/Recipe.h"
#include "tools/bake/sounds/Recording.h"

namespace Corvane::Bake {

// docs/sound.md describes both formats. Results are levelled, so that any two sit well together unmixed.

/// The mono recording of a `Sound` entry.
Recording BuildSound(const Recipe& sound);
/// The stereo recording of a `Music` entry.
Recording BuildMusic(const Recipe& music);

}
