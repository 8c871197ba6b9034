#pragma once

#include "engine/core/Ref.h"

namespace Corvane::Framework {

class AudioClipPlayer;
class AudioPlayableModifier;

/// The handle of one play of a clip. It does nothing once its player has been reset or reused.
class AudioClipPlay {
public:
    static constexpr int NoPlayId = -1;

    /// The handle of nothing.
    AudioClipPlay() = default;
    /// Of the player's current play.
    explicit AudioClipPlay(const Ref<AudioClipPlayer>& player);
    AudioClipPlay(Ref<AudioClipPlayer> player, int playId) : player(std::move(player)), playId(playId) {}

    bool IsValid() const;
    bool IsPlaying() const;

    void Stop() const;
    void Pause() const;
    void Resume() const;
    void SetPitch(float pitch) const;
    void SetVolume(float volume) const;
    void SetModifier(const Ref<AudioPlayableModifier>& modifier, float value) const;

private:
    Ref<AudioClipPlayer> player;
    int playId = NoPlayId;
};

}
