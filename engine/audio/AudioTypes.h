/*
 * Declares the call that makes the audio types known to reflection.
 */
#pragma once

namespace Corvane::Engine {

void RegisterAudioTypes();

}
