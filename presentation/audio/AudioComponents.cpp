#include "presentation/audio/AudioComponents.h"

#include "engine/core/Reflection.h"

namespace Corvane::Framework {

void AudioPlayableTester::Reflect(TypeBuilder<AudioPlayableTester>& type) {
    type.Base<Component>()
        .Field("audioPlayable", &AudioPlayableTester::audioPlayable)
        .Field("audioPlayableOneShot", &AudioPlayableTester::audioPlayableOneShot)
        .Method("TogglePlay", &AudioPlayableTester::TogglePlay)
        .Method("PlayOneShot", &AudioPlayableTester::PlayOneShot);
}

void AudioPlayableTester::TogglePlay() {
    if (IsPlaying()) return AudioPlayerExtensions::Stop(audioPlayer);
    audioPlayer = audioPlayable.Play(Owner());
}

}

namespace Corvane::Project {

void AudioTimelineSignalReceiver::Reflect(TypeBuilder<AudioTimelineSignalReceiver>& type) {
    type.Base<Component>()
        .Field("oneShotSound", &AudioTimelineSignalReceiver::oneShotSound)
        .Shorthand()
        .Method("PlayOneShotSound", &AudioTimelineSignalReceiver::PlayOneShotSound);
}

}
