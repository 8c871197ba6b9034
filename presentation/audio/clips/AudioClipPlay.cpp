/*
 * Passes calls on to a pooled player as long as that player is still on the play this handle was
 * made for. The player takes a new id for each play and gives it up on reset, so a mismatch means
 * the sound is over or replaced.
 */
#include "presentation/audio/clips/AudioClipPlay.h"

#include "presentation/audio/clips/AudioClipPlayer.h"

namespace Corvane::Framework {

AudioClipPlay::AudioClipPlay(const Ref<AudioClipPlayer>& player) : AudioClipPlay(player, player->PlayId()) {}

bool AudioClipPlay::IsValid() const {
    // A reset player has NoPlayId as well, so comparing the ids alone would make a handle taken
    // from an idle player valid.
    return playId != NoPlayId && player && player->PlayId() == playId;
}

bool AudioClipPlay::IsPlaying() const {
    return IsValid() && player->IsPlaying();
}

void AudioClipPlay::Stop() const {
    if (IsValid()) player->Stop();
}

void AudioClipPlay::Pause() const {
    if (IsValid()) player->Pause();
}

void AudioClipPlay::Resume() const {
    if (IsValid()) player->Resume();
}

void AudioClipPlay::SetPitch(float pitch) const {
    if (IsValid()) player->SetPitch(pitch);
}

void AudioClipPlay::SetVolume(float volume) const {
    if (IsValid()) player->SetVolume(volume);
}

void AudioClipPlay::SetModifier(const Ref<AudioPlayableModifier>& modifier, float value) const {
    if (IsValid()) player->SetModifier(modifier, value);
}

}
