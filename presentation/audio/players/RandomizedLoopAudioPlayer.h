#pragma once

#include "presentation/audio/AudioPlayer.h"
#include "presentation/audio/clips/AudioClipPlay.h"

namespace Corvane::Framework {

/// An ambience of random clips with random pauses between their starts, in real time. It stops with its source object.
class RandomizedLoopAudioPlayer : public AudioPlayer {
public:
    enum class State { Stopped, FadingIn, Playing, FadingOut };

    static constexpr size_t MAX_SOUND_PLAYS = 5;

    bool IsPlaying() const override { return state != State::Stopped; }
    /// Without a fade-out, the clips that are playing play to their ends.
    void StopInternal() override;

private:
    void PlayInternal(const std::shared_ptr<AudioPlayableData>& data, const Ref<SceneObject>& source) override;
    void SetModifierInternal(const Ref<AudioPlayableModifier>& modifier, float value) override;

    Steps Loop(std::shared_ptr<AudioPlayableData> data, Ref<SceneObject> source);
    void AdvanceFade();
    float FadeVolume() const;
    /// False when the pool refuses it.
    bool StartClip(const AudioPlayableData& data, const Ref<SceneObject>& source);

    ModifierValueList modifiers;
    std::vector<AudioClipPlay> plays;
    float delayTimer = 0, delayRatio = 1;
    float fadeInDuration = 0, fadeInTime = 0, fadeOutDuration = 0, fadeOutTime = 0;
    State state = State::Stopped;
};

}
