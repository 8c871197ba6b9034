#pragma once

#include "engine/scene/Component.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class ParticleSystem;
}

namespace Corvane::Framework {

/// Tries sounds out from a development scene or the tweak panel.
class AudioPlayableTester : public Component {
public:
    static void Reflect(TypeBuilder<AudioPlayableTester>& type);

    void TogglePlay();
    void PlayOneShot() { audioPlayableOneShot.Play(Owner()); }
    bool IsPlaying() const { return AudioPlayerExtensions::IsPlaying(audioPlayer); }

private:
    AudioPlayable audioPlayable;
    AudioPlayableOneShot audioPlayableOneShot;
    std::shared_ptr<AudioPlayer> audioPlayer;
};

}

namespace Corvane::Project {

/// Plays a sound when a particle system starts emitting, a loop while it does, and a sound when it stops.
class ParticleAudio : public Component {
public:
    static void Reflect(TypeBuilder<ParticleAudio>& type);

private:
    void OnCreate() override;
    void OnUpdate() override;

    Ref<ParticleSystem> particleSystem;
    AudioPlayableOneShot startEmittingSound, stopEmittingSound;
    AudioPlayable emittingLoopSound;
    bool particleSystemEmitting = false;
};

/// Lets a timeline's signal or an animation's event play a sound, by calling `PlayOneShotSound`.
class AudioTimelineSignalReceiver : public Component {
public:
    static void Reflect(TypeBuilder<AudioTimelineSignalReceiver>& type);

    void PlayOneShotSound() { oneShotSound.Play(Owner()); }

private:
    AudioPlayableOneShot oneShotSound;
};

}
