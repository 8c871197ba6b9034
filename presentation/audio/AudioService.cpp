/*
 * Keeps the music and sound volumes, the mutes and the fades, and turns them into decibel levels
 * on the mixer's exposed parameters. Creation reads the stored fractions and the mixer's own
 * levels; the volumes are first applied at start. Volume changes and mutes share one state per
 * group and meet in MoveLevel, which sets the level at once or starts the group's fade. Background
 * music and the drag speed don't touch the mixer: they go through AudioPlayer.
 */
#include "presentation/audio/AudioService.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "framework/core/services/ServiceLocator.h"
#include "presentation/audio/clips/AudioClipPlayerPool.h"
#include "presentation/audio/data/AudioPlayableKey.h"

namespace Corvane::Project {

std::string_view VolumeParameter(AudioMixerGroup mixerGroup) {
    switch (mixerGroup) {
    case AudioMixerGroup::Music: return "MusicVolume";
    case AudioMixerGroup::SfxAndUi: return "SfxAndUiVolume";
    case AudioMixerGroup::Sfx: return "SfxVolume";
    case AudioMixerGroup::Ui: return "UiVolume";
    }
    throw ArgumentError("mixerGroup is out of range");
}

void AudioService::Reflect(TypeBuilder<AudioService>& type) {
    type.Base<Component>().Field("audioMixer", &AudioService::audioMixer).Required();
}

void AudioService::OnCreate() {
    // Without a stored value the volume is full, and a stored value outside 0..1 is pulled back
    // into it.
    musicVolumeFraction = Clamp01(Preferences::GetFloat(MUSIC_VOLUME_KEY, 1));
    soundVolumeFraction = Clamp01(Preferences::GetFloat(SOUND_VOLUME_KEY, 1));
    // Must run before OnStart applies the volumes. Read later, an already lowered level would
    // become the maximum and the fraction would count twice.
    for (size_t i = 0; i < groups.size(); ++i) {
        groups[i].maxVolumeDb = groups[i].unMutedVolumeDb = Level(static_cast<AudioMixerGroup>(i));
    }
    AudioClipPlayerPool::Initialize();
    ServiceLocator::RegisterInstance<AudioService>(this);
}

void AudioService::OnDestroy() {
    ServiceLocator::RemoveInstance<AudioService>(this);
}

void AudioService::OnUpdate() {
    const bool wasHolding = std::exchange(isHoldingCursor, Input::PointerHeld());
    const Vector2 position = Input::PointerPosition(), previous = std::exchange(previousMousePosition, position);
    // The first frame of a hold is no drag: a finger landing far from the last position would
    // otherwise count as a very fast move.
    const bool dragging = isHoldingCursor && wasHolding && Time::UnscaledDelta() > 0;
    // Each axis is divided by its own screen size, so moving a tenth of the width in 0.02 s gives
    // 5. Without a drag the modifier goes back to 0.
    SetFingerDragSpeed(dragging ? Length((position - previous) / Vector2(Screen::Size())) / Time::UnscaledDelta() : 0);
}

void AudioService::SetFingerDragSpeed(float speed) {
    AudioPlayer::SetGlobalModifier(AudioPlayableModifier::FingerDragSpeed(), speed);
}

void AudioService::SetMusicVolumeFraction(float fraction) {
    musicVolumeFraction = Clamp01(fraction);
    UpdateMixerVolume(AudioMixerGroup::Music, musicVolumeFraction);
}

void AudioService::SetSoundVolumeFraction(float fraction) {
    soundVolumeFraction = Clamp01(fraction);
    UpdateMixerVolume(AudioMixerGroup::SfxAndUi, soundVolumeFraction);
}

void AudioService::SaveMusicVolumeFraction() const {
    Preferences::SetFloat(MUSIC_VOLUME_KEY, musicVolumeFraction);
}

void AudioService::SaveSoundVolumeFraction() const {
    Preferences::SetFloat(SOUND_VOLUME_KEY, soundVolumeFraction);
}

void AudioService::UpdateMixerVolumes() {
    UpdateMixerVolume(AudioMixerGroup::Music, musicVolumeFraction);
    UpdateMixerVolume(AudioMixerGroup::SfxAndUi, soundVolumeFraction);
}

void AudioService::UpdateMixerVolume(AudioMixerGroup group, float fraction) {
    GroupState& state = StateOf(group);
    // The logarithm of 0 is minus infinity, so silence takes the floor instead. With a maximum of
    // 0 dB, a fraction of 0.5 gives about -6 dB and 0.1 gives -20 dB.
    state.unMutedVolumeDb = Approximately(fraction, 0) ? MINIMUM_VOLUME : LinearToDb(fraction, state.maxVolumeDb);
    // A muted group stays silent and comes back at the new level when it is unmuted.
    if (!state.muted) MoveLevel(group, state.unMutedVolumeDb, 0);
}

void AudioService::SetBackgroundMusic(AudioPlayable music) {
    if (playingMusic && playingMusic->Key() == music.audioPlayableKey) return;
    StopBackgroundMusic();
    playingMusic = music.Play(Owner());
}

void AudioService::StopBackgroundMusic() {
    // The stopped player is kept, because SetBackgroundMusic compares with its key.
    AudioPlayerExtensions::Stop(playingMusic);
}

void AudioService::MuteMixerGroup(AudioMixerGroup group, float fadeDuration) {
    GroupState& state = StateOf(group);
    // A repeated mute must not read the level again: it would store the silence, or a point on the
    // way to it, as the level to return to.
    if (std::exchange(state.muted, true)) return;
    // Halfway through an unmute, the mixer's level is not the one to come back to.
    if (!state.fade.Running()) state.unMutedVolumeDb = Level(group);
    MoveLevel(group, MINIMUM_VOLUME, fadeDuration);
}

void AudioService::UnMuteMixerGroup(AudioMixerGroup group, float fadeDuration) {
    GroupState& state = StateOf(group);
    if (std::exchange(state.muted, false)) MoveLevel(group, state.unMutedVolumeDb, fadeDuration);
}

float AudioService::Level(AudioMixerGroup group) const {
    // A parameter without a level counts as 0 dB.
    return audioMixer->GetLevel(VolumeParameter(group)).value_or(0);
}

void AudioService::MoveLevel(AudioMixerGroup group, float targetDb, float duration) {
    if (!Approximately(duration, 0))
        return Routine::StopAndStart(StateOf(group).fade, Fade(group, targetDb, duration), this);
    // A fade still running would overwrite the level on its next step, so it ends first.
    Routine::StopAndClear(StateOf(group).fade);
    audioMixer->SetLevel(VolumeParameter(group), targetDb);
}

Steps AudioService::Fade(AudioMixerGroup group, float targetDb, float duration) {
    const float max = StateOf(group).maxVolumeDb;
    // The fade runs on amplitudes relative to the maximum. From 0 dB to -80 dB that is 1 to
    // 0.0001, so halfway it is at about -6 dB, not -40 dB. It starts at the mixer's present level,
    // so turning round in mid-fade makes no jump.
    const float from = DbToLinear(Level(group), max), to = DbToLinear(targetDb, max);
    for (float time = 0; time < duration;) {
        audioMixer->SetLevel(VolumeParameter(group), LinearToDb(Lerp(from, to, time / duration), max));
        time += Time::UnscaledDelta();
        co_yield NextFrame;
    }
    // The last step in the loop falls short of the end, so the exact target is set here.
    audioMixer->SetLevel(VolumeParameter(group), targetDb);
}

float AudioService::LinearToDb(float volumeFraction, float maxVolume) {
    return maxVolume + VOLUME_DENOMINATOR * std::log10(volumeFraction);
}

// The inverse of LinearToDb: 20 dB below the maximum gives 0.1. The result stays above 0 for the
// floor too, which keeps the logarithm in Fade finite.
float AudioService::DbToLinear(float volumeDb, float maxVolume) {
    return std::pow(10.0f, (volumeDb - maxVolume) / VOLUME_DENOMINATOR);
}

}
