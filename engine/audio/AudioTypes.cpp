/*
 * Adds the audio assets and components to the engine's reflected types.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"

namespace Corvane::Engine {

void RegisterAudioTypes() {
    Types::Add<AudioClip, AudioGroup, AudioMixer, AudioListener, AudioSource>();
}

}
