#pragma once

#include "engine/core/Subscription.h"
#include "presentation/audio/clips/AudioClipPlay.h"
#include "presentation/audio/clips/OnDestroyListener.h"
#include "presentation/audio/clips/SmoothedModifiers.h"

namespace Corvane::Engine {
class AudioSource;
}

namespace Corvane::Framework {

struct AudioClipData;
struct AudioPlayableData;

/// One of the pool's voices: plays a clip on the audio source beside it, with its fades, delay and modifiers.
class AudioClipPlayer : public Component {
public:
    /// Raised with the source object.
    SafeEvent<Ref<SceneObject>> OnPlayEvent;
    SafeEvent<> OnResetEvent;

    /// `playableData` gives the modifier mappings.
    AudioClipPlay Play(Ref<SceneObject> source, std::shared_ptr<AudioPlayableData> playableData,
                       std::shared_ptr<AudioClipData> clipData);
    /// With the clip's fade-out, which runs in game time.
    void Stop();
    void StopImmediate();
    void Pause();
    void Resume();
    /// Factors on top of the clip's own and the modifiers'.
    void SetPitch(float pitch);
    void SetVolume(float volume);
    void SetModifier(const Ref<AudioPlayableModifier>& modifier, float value);

    bool IsPlaying() const;
    bool IsActive() const { return IsPlaying() || isPaused; }
    bool IsPaused() const { return isPaused; }
    int PlayId() const { return playId; }
    const std::shared_ptr<AudioClipData>& ClipData() const { return clipData; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnValidate(Validation& validation) override;

    void ResetPlayer();
    void AttachToSource();
    void OnSourceDestroyed();
    void StartSource();
    void UpdateSource();
    Steps TrackSource();
    Steps FadeIn(float duration, float targetVolume);
    Steps FadeOut(float duration);

    int playId = AudioClipPlay::NoPlayId;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioPlayableData> playableData;
    std::shared_ptr<AudioClipData> clipData;
    Ref<SceneObject> sourceObject;
    Ref<OnDestroyListener> onDestroyListener;
    Subscription sourceDestroyed;
    bool isPaused = false;
    float masterPitch = 1, masterVolume = 1;
    float clipPitch = 1, clipVolume = 1;
    SmoothedModifiers modifierPitches, modifierVolumes;
};

}
