#pragma once

#include "presentation/audio/AudioPlayer.h"

namespace Corvane::Framework {

/// A component's sound field. Content gives a key's name, or `{audioPlayableKey, audioModifierListeners}`. An empty one
/// plays nothing.
struct AudioPlayableBase {
    Ref<AudioPlayableKey> audioPlayableKey;
    /// Connected to every sound that is started from this field.
    AudioModifierListeners audioModifierListeners;

    void AddAudioModifierListener(Ref<IAudioModifierListener> listener) { audioModifierListeners.push_back(listener); }
};

/// A sound that can be stopped. `context` is the object that makes it.
struct AudioPlayable : AudioPlayableBase {
    static void Reflect(TypeBuilder<AudioPlayable>& type);

    std::shared_ptr<AudioPlayer> Play(const Ref<SceneObject>& context) {
        return audioPlayer = AudioPlayer::Play(audioPlayableKey, context, audioModifierListeners);
    }
    /// Stops what the last `Play` started.
    void Stop() const { AudioPlayerExtensions::Stop(audioPlayer); }

private:
    std::shared_ptr<AudioPlayer> audioPlayer;
};

/// A sound to fire and forget.
struct AudioPlayableOneShot : AudioPlayableBase {
    static void Reflect(TypeBuilder<AudioPlayableOneShot>& type);

    void Play(const Ref<SceneObject>& context) const {
        AudioPlayer::PlayOneShot(audioPlayableKey, context, audioModifierListeners);
    }
    /// With this listener in place of the field's own.
    void Play(const Ref<SceneObject>& context, Ref<IAudioModifierListener> listener) const {
        AudioPlayer::PlayOneShot(audioPlayableKey, context, {listener});
    }
};

}
