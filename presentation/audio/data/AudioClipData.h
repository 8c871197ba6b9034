#pragma once

#include "framework/assets/AssetReference.h"

namespace Corvane::Engine {
class AudioGroup;
class AudioSource;
}

namespace Corvane::Framework {

/// `Logarithmic` favours the low end of a range.
enum class AudioRandomType { Linear, Logarithmic };

/// One clip, and how to play it. Times are in seconds.
struct AudioClipData {
    static void Reflect(TypeBuilder<AudioClipData>& type);

    /// Loaded with its owner. `Validate` moves it into `clipInAssetBundle` if it is a baked one.
    Ref<AudioClip> clip;
    AssetReferenceAudioClip clipInAssetBundle;
    Ref<AudioGroup> mixGroup;
    bool loop = false;
    bool randomStartPoint = false;
    bool enable3D = false;
    float spatialBlend = 1, maxDistance = 500, minDistance = 1;
    /// Each play draws its pitch and volume from the centre value plus or minus the range.
    AudioRandomType pitchRandomType = AudioRandomType::Linear;
    float pitch = 1, pitchRange = 0;
    AudioRandomType volumeRandomType = AudioRandomType::Linear;
    float volume = 1, volumeRange = 0;
    float delay = 0, fadeIn = 0, fadeOut = 0;

    /// Loads it if need be; empty when there is none.
    Ref<AudioClip> Clip() const;
    const std::string& ClipGUID() const { return clipInAssetBundle.Guid(); }
    bool IsValid() const { return clipInAssetBundle.IsValid(); }

    static float GetLinearRandomValue(float value, float range);
    static float GetLogarithmicRandomValue(float value, float range);
    static float GetRandomValue(float value, float range, AudioRandomType type);

    void ApplySettings(AudioSource& source) const;
    /// Brings every number into its range.
    void Validate();
};

namespace AudioClipExtensions {

inline constexpr std::string_view NAME_SEPARATORS = " _-";

/// The words of a clip's name.
std::vector<std::string> NameParts(std::string_view name, std::string_view separators = NAME_SEPARATORS);
/// The last word of its name that is no number, in lower case: "SFX_Door_Open_01" gives "open", and "amb-wind loop"
/// gives "windloop".
std::optional<std::string> GetShortName(const AudioClip& clip);

}

}
