/*
 * Describes the sound bundle and its play and stop actions to reflection. Only the bundle stores a
 * field, the sound; the actions register a base and a label, and carry no data of their own.
 */
#include "game/ui/animation/AudioPlayableBundle.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void AudioPlayableBundle::Reflect(TypeBuilder<AudioPlayableBundle>& type) {
    type.Base<AnimationActionBundle>().Mark(ActionBundleAttribute("Audio", "#ff9900"));
    type.Field("audioPlayable", &AudioPlayableBundle::audioPlayable);
}

void AudioPlayablePlayAction::Reflect(TypeBuilder<AudioPlayablePlayAction>& type) {
    type.Base<AnimatorAction>().Mark(ActionAttribute{"Play"});
}

void AudioPlayableStopAction::Reflect(TypeBuilder<AudioPlayableStopAction>& type) {
    type.Base<AnimatorAction>().Mark(ActionAttribute{"Stop"});
}

}
