#pragma once

#include "presentation/audio/clips/AudioClipPlayer.h"

namespace Corvane::Framework {

/// The clip players that every sound goes through. It lasts as long as the application, and only grows.
class AudioClipPlayerPool : public Component {
public:
    /// Creates the pool unless it exists. The first play does so too.
    static void Initialize();
    static Ref<AudioClipPlayerPool> Instance();

    /// The handle of nothing when the clip is missing, or is already playing as often as the settings allow.
    static AudioClipPlay Play(Ref<SceneObject> source, std::shared_ptr<AudioPlayableData> playableData,
                              std::shared_ptr<AudioClipData> clipData);

    /// The most recently used player that holds the same clip.
    Ref<AudioClipPlayer> GetExistingAudioPlayer(const AudioClipData& clipData) const;
    /// From the least to the most recently used.
    const std::vector<Ref<AudioClipPlayer>>& Players() const { return players; }

private:
    Ref<AudioClipPlayer> CreatePlayer();
    Ref<AudioClipPlayer> PreparePlayer();
    bool IsOverflowing(const std::shared_ptr<AudioClipData>& clipData) const;

    std::vector<Ref<AudioClipPlayer>> players;
};

}
