#pragma once

#include "presentation/audio/AudioPlayer.h"
#include "presentation/audio/clips/AudioClipPlay.h"

namespace Corvane::Framework {

/// Plays the first clip.
class SingleAudioPlayer : public AudioPlayer {
public:
    bool IsPlaying() const override { return play.IsPlaying(); }
    void StopInternal() override { play.Stop(); }

protected:
    virtual std::shared_ptr<AudioClipData> ChooseClip(const AudioPlayableData& data);

private:
    void PlayInternal(const std::shared_ptr<AudioPlayableData>& data, const Ref<SceneObject>& source) override;
    void SetModifierInternal(const Ref<AudioPlayableModifier>& modifier, float value) override;

    AudioClipPlay play;
};

/// Plays any clip but the one that its key played last.
class RandomAudioPlayer : public SingleAudioPlayer {
    std::shared_ptr<AudioClipData> ChooseClip(const AudioPlayableData& data) override;
};

/// Plays an intro together with a loop, and an ending when it is stopped.
class StartLoopStopAudioPlayer : public AudioPlayer {
public:
    bool IsPlaying() const override { return loopPlay.IsPlaying(); }
    void StopInternal() override;

private:
    void PlayInternal(const std::shared_ptr<AudioPlayableData>& data, const Ref<SceneObject>& source) override;
    void SetModifierInternal(const Ref<AudioPlayableModifier>& modifier, float value) override;

    std::shared_ptr<AudioPlayableData> audioPlayableData;
    Ref<SceneObject> gameObject;
    AudioClipPlay startPlay, loopPlay, stopPlay;
    bool isStopped = false;
    ModifierValueList modifiers;
};

}
