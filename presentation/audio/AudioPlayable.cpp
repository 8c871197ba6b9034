/*
 * Registers the same content fields for the stoppable and the one-shot sound through one shared
 * template, so a field added there can be written in content for both kinds.
 */
#include "presentation/audio/AudioPlayable.h"

#include "engine/core/Reflection.h"
#include "presentation/audio/data/AudioPlayableKey.h"

namespace Corvane::Framework {
namespace {

template <class Playable> void ReflectPlayable(TypeBuilder<Playable>& type) {
    type.Field("audioPlayableKey", &Playable::audioPlayableKey)
        .Shorthand()
        .Field("audioModifierListeners", &Playable::audioModifierListeners);
}

}

void AudioPlayable::Reflect(TypeBuilder<AudioPlayable>& type) {
    ReflectPlayable(type);
}

void AudioPlayableOneShot::Reflect(TypeBuilder<AudioPlayableOneShot>& type) {
    ReflectPlayable(type);
}

}
