#pragma once

#include "engine/scene/Component.h"
#include "framework/core/routines/Routine.h"
#include "presentation/audio/AudioPlayable.h"

#include <map>

namespace Corvane::Engine {
class AudioMixer;
}

namespace Corvane::Project {

/// `SfxAndUi` holds `Sfx` and `Ui`.
enum class AudioMixerGroup { Music, SfxAndUi, Sfx, Ui };

/// The name under which the mixer exposes the group's level.
std::string_view VolumeParameter(AudioMixerGroup mixerGroup);

/// The player's volumes, muting, the background music and the finger-drag modifier.
class AudioService : public Component {
public:
    static void Reflect(TypeBuilder<AudioService>& type);

    static constexpr std::string_view MUSIC_VOLUME_KEY = "musicVolumeValue", SOUND_VOLUME_KEY = "soundVolumeValue";
    static constexpr float MINIMUM_VOLUME = -80, VOLUME_DENOMINATOR = 20;

    /// 0..1. A new value is heard at once, and kept between runs only once it is saved.
    float MusicVolumeFraction() const { return musicVolumeFraction; }
    float SoundVolumeFraction() const { return soundVolumeFraction; }
    void SetMusicVolumeFraction(float fraction);
    void SetSoundVolumeFraction(float fraction);
    void SaveMusicVolumeFraction() const;
    void SaveSoundVolumeFraction() const;
    void UpdateMixerVolumes();

    /// Does nothing if it is the current music, even one that was stopped.
    void SetBackgroundMusic(AudioPlayable music);
    void StopBackgroundMusic();

    /// Mutes the effects, but not the interface's sounds.
    void Pause() { MuteMixerGroup(AudioMixerGroup::Sfx, 0); }
    void Unpause() { UnMuteMixerGroup(AudioMixerGroup::Sfx, 0); }
    /// Mutes don't nest. Fades are in real seconds and linear in amplitude.
    void MuteMixerGroup(AudioMixerGroup group, float fadeDuration);
    void UnMuteMixerGroup(AudioMixerGroup group, float fadeDuration);

    /// In screens a second.
    void SetFingerDragSpeed(float speed);

    /// `maxVolume` is the level, in decibels, of a fraction of 1.
    static float LinearToDb(float volumeFraction, float maxVolume);
    static float DbToLinear(float volumeDb, float maxVolume);

private:
    struct GroupState {
        /// As authored in the mixer.
        float maxVolumeDb = 0;
        /// What it is at when neither muted nor fading.
        float unMutedVolumeDb = 0;
        bool muted = false;
        Routine fade;
    };

    void OnCreate() override;
    void OnStart() override { UpdateMixerVolumes(); }
    void OnUpdate() override;
    void OnDestroy() override;

    GroupState& StateOf(AudioMixerGroup group) { return groups.at(static_cast<size_t>(group)); }
    float Level(AudioMixerGroup group) const;
    void UpdateMixerVolume(AudioMixerGroup group, float fraction);
    void MoveLevel(AudioMixerGroup group, float targetDb, float duration);
    Steps Fade(AudioMixerGroup group, float targetDb, float duration);

    Ref<AudioMixer> audioMixer;

    std::shared_ptr<AudioPlayer> playingMusic;
    std::array<GroupState, 4> groups;
    Vector2 previousMousePosition;
    bool isHoldingCursor = false;
    float musicVolumeFraction = 1, soundVolumeFraction = 1;
};

}
