/*
 * Plays sounds for scene components, either when a method is called or as a particle system starts
 * and stops emitting. The component's owner is passed as the source of the sound. Emission is
 * polled at each update and compared with the state kept from the last one, so a change is heard
 * at the update that notices it.
 */
#include "presentation/audio/AudioComponents.h"

#include "engine/core/Reflection.h"
#include "engine/particles/ParticleSystem.h"

namespace Corvane::Framework {

void AudioPlayableTester::Reflect(TypeBuilder<AudioPlayableTester>& type) {
    type.Base<Component>()
        .Field("audioPlayable", &AudioPlayableTester::audioPlayable)
        .Field("audioPlayableOneShot", &AudioPlayableTester::audioPlayableOneShot)
        .Method("TogglePlay", &AudioPlayableTester::TogglePlay)
        .Method("PlayOneShot", &AudioPlayableTester::PlayOneShot);
}

void AudioPlayableTester::TogglePlay() {
    // The kept player decides: after a sound has ended by itself, the next call starts it again.
    if (IsPlaying()) return AudioPlayerExtensions::Stop(audioPlayer);
    audioPlayer = audioPlayable.Play(Owner());
}

}

namespace Corvane::Project {

void ParticleAudio::Reflect(TypeBuilder<ParticleAudio>& type) {
    type.Base<Component>()
        .Field("particleSystem", &ParticleAudio::particleSystem)
        .Field("startEmittingSound", &ParticleAudio::startEmittingSound)
        .Field("stopEmittingSound", &ParticleAudio::stopEmittingSound)
        .Field("emittingLoopSound", &ParticleAudio::emittingLoopSound);
}

void ParticleAudio::OnCreate() {
    if (!particleSystem) SetEnabled(false);
}

void ParticleAudio::OnUpdate() {
    const bool emitting = particleSystem && particleSystem->IsEmitting();
    // Stores the new state and compares the old one, so only a change gets past. For false, true,
    // true, false, the start sound and loop begin at the second update and end at the fourth.
    if (std::exchange(particleSystemEmitting, emitting) == emitting) return;
    if (emitting) {
        startEmittingSound.Play(Owner());
        emittingLoopSound.Play(Owner());
    } else {
        stopEmittingSound.Play(Owner());
        emittingLoopSound.Stop();
    }
}

void AudioTimelineSignalReceiver::Reflect(TypeBuilder<AudioTimelineSignalReceiver>& type) {
    type.Base<Component>()
        .Field("oneShotSound", &AudioTimelineSignalReceiver::oneShotSound)
        .Shorthand()
        .Method("PlayOneShotSound", &AudioTimelineSignalReceiver::PlayOneShotSound);
}

}
