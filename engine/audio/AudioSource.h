#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace Corvane::Engine {

struct Voice;

/// The ears: positional sounds are heard from the one that was enabled last. Without any, they are flat.
class AudioListener : public Component {
public:
    static Ref<AudioListener> Current();

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Plays one clip at a time, whatever the time scale. Changes to its fields are heard from the end of the frame.
class AudioSource : public Component {
public:
    static void Reflect(TypeBuilder<AudioSource>& type);

    /// Read by `Play`.
    Ref<AudioClip> clip;
    Ref<AudioGroup> group;
    /// 0..1.
    float volume = 1;
    /// -3..3; a negative one plays backwards.
    float pitch = 1;
    bool loop = false;
    /// -1 is left, 1 is right.
    float pan = 0;
    /// 0 is flat; 1 is panned and softened by where it is from the listener.
    float spatialBlend = 0;
    /// It is at full volume within the first, halves with each doubling of the distance, and fades no more beyond the
    /// second.
    float minDistance = 1, maxDistance = 500;

    /// Starts over, or from where `Seek` put it. Does nothing without a clip or while it is disabled.
    void Play() { PlayScheduled(0); }
    /// Starts on the very sample of that time on `AudioOutput`'s clock. It counts as playing from now.
    void PlayScheduled(double audioTime);
    void Stop();
    void Pause();
    void Resume();
    /// False while it is paused.
    bool IsPlaying() const;

    /// Seconds into the clip.
    float PlayTime() const;
    void Seek(float seconds);

private:
    void OnDisable() override { Stop(); }
    void UpdateVoice();
    Vector2 Gain() const;

    std::shared_ptr<Voice> voice;
    float startTime = 0;
    bool updatesEachFrame = false;
};

}
