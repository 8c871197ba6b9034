/*
 * Adds the audio settings, library, pool, service and component types to the reflection registry
 * in one call. A reflected type that is new to the game's audio belongs in one of these lists.
 */
#include "presentation/audio/GameAudioTypes.h"

#include "engine/core/Reflection.h"
#include "presentation/audio/AudioComponents.h"
#include "presentation/audio/AudioService.h"
#include "presentation/audio/clips/AudioClipPlayerPool.h"
#include "presentation/audio/data/AudioLibrary.h"
#include "presentation/audio/data/AudioSettings.h"

namespace Corvane::Project {

void RegisterGameAudioTypes() {
    Types::Add<AudioSettings, AudioPlayableKey, AudioPlayableModifier, AudioPlayableModifiers>();
    Types::Add<AudioLibrary, OverrideAudioLibrary, OverrideAudioLibraryComponent>();
    Types::Add<AudioClipPlayer, AudioClipPlayerPool, OnDestroyListener>();
    Types::Add<AudioService, AudioPlayableTester, AudioTimelineSignalReceiver, ParticleAudio>();
}

}
