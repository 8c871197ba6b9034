/*
 * Declares the one call that registers the game's audio types.
 */
#pragma once

namespace Corvane::Project {

void RegisterGameAudioTypes();

}
