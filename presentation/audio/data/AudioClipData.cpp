/*
 * Turns one clip's stored settings into the state of an engine source. `Validate` clamps the
 * numbers and trades a baked clip for a reference, `Clip` resolves whichever of the two is set,
 * and `ApplySettings` draws the random values and writes everything to the source. The name
 * helpers at the end split a clip's name into words, so that a library can match it to a key.
 */
#include "presentation/audio/data/AudioClipData.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "framework/core/text/Strings.h"

namespace Corvane::Framework {

void AudioClipData::Reflect(TypeBuilder<AudioClipData>& type) {
    type.Field("clip", &AudioClipData::clip)
        .Field("clipInAssetBundle", &AudioClipData::clipInAssetBundle)
        .Field("mixGroup", &AudioClipData::mixGroup)
        .Field("loop", &AudioClipData::loop)
        .Field("randomStartPoint", &AudioClipData::randomStartPoint)
        .Field("enable3D", &AudioClipData::enable3D)
        .Field("spatialBlend", &AudioClipData::spatialBlend)
        .Field("maxDistance", &AudioClipData::maxDistance)
        .Field("minDistance", &AudioClipData::minDistance)
        .Field("pitchRandomType", &AudioClipData::pitchRandomType)
        .Field("pitch", &AudioClipData::pitch)
        .Field("pitchRange", &AudioClipData::pitchRange)
        .Field("volumeRandomType", &AudioClipData::volumeRandomType)
        .Field("volume", &AudioClipData::volume)
        .Field("volumeRange", &AudioClipData::volumeRange)
        .Field("delay", &AudioClipData::delay)
        .Field("fadeIn", &AudioClipData::fadeIn)
        .Field("fadeOut", &AudioClipData::fadeOut);
}

// A directly held clip wins over the reference. With neither, the empty `clip` is returned and
// nothing is loaded.
Ref<AudioClip> AudioClipData::Clip() const {
    return clip || !IsValid() ? clip : clipInAssetBundle.Get();
}

float AudioClipData::GetLinearRandomValue(float value, float range) {
    return Random::Cosmetic().Range(value - range, value + range);
}

// The power of ten maps an even draw from 0 to 1 onto a curve that also runs from 0 to 1 but rises
// slowly. A draw of 0.5 becomes (3.16 - 1) / 9 = 0.24, so a value of 1 with a range of 0.5 gives
// 0.74, not 1.
float AudioClipData::GetLogarithmicRandomValue(float value, float range) {
    return Lerp(value - range, value + range, (std::pow(10.0f, Random::Cosmetic().Value()) - 1) / 9);
}

float AudioClipData::GetRandomValue(float value, float range, AudioRandomType type) {
    switch (type) {
    case AudioRandomType::Linear: return GetLinearRandomValue(value, range);
    case AudioRandomType::Logarithmic: return GetLogarithmicRandomValue(value, range);
    }
    throw ArgumentError("The random type is out of range");
}

void AudioClipData::ApplySettings(AudioSource& source) const {
    source.pitch = GetRandomValue(pitch, pitchRange, pitchRandomType);
    // The range can reach beyond full volume: 0.9 with a range of 0.3 may draw 1.2, which is held
    // to 1.
    source.volume = Clamp01(GetRandomValue(volume, volumeRange, volumeRandomType));
    source.loop = loop;
    source.group = mixGroup;
    source.spatialBlend = enable3D ? spatialBlend : 0;
    source.maxDistance = maxDistance;
    source.minDistance = minDistance;
    source.clip = Clip();
    // The start point depends on the length of the clip, so this comes after the clip is assigned.
    if (randomStartPoint && source.clip) source.Seek(Random::Cosmetic().Range(0.0f, source.clip->Length()));
}

void AudioClipData::Validate() {
    // A clip with an asset GUID is emptied out of `clip`, so that `Clip` goes through the
    // reference from then on. One without a GUID cannot be referenced and stays where it is.
    if (clip && !clip->AssetGuid().empty())
        clipInAssetBundle = AssetReferenceAudioClip(std::exchange(clip, nullptr)->AssetGuid());
    for (float* fraction : {&spatialBlend, &volume, &volumeRange}) *fraction = Clamp01(*fraction);
    for (float* amount : {&maxDistance, &minDistance, &delay, &fadeIn, &fadeOut}) *amount = std::max(*amount, 0.0f);
    pitch = Clamp(pitch, -3, 3);
}

// Each pass skips the separators in front, then cuts off one word, so a run of separators yields
// no empty words: "a__b-" gives "a" and "b".
std::vector<std::string> AudioClipExtensions::NameParts(std::string_view name, std::string_view separators) {
    std::vector<std::string> parts;
    for (size_t start; (start = name.find_first_not_of(separators)) != name.npos;) {
        name.remove_prefix(start);
        name.remove_prefix(parts.emplace_back(name.substr(0, name.find_first_of(separators))).size());
    }
    return parts;
}

std::optional<std::string> AudioClipExtensions::GetShortName(const AudioClip& clip) {
    // Works from the last word backwards, dropping numbers. In "wind_loop_02" the "02" goes,
    // "loop" is glued to the word before it, and "windloop" is returned. A name of numbers alone
    // gives nothing.
    for (std::vector<std::string> parts = NameParts(clip.AssetName()); !parts.empty(); parts.pop_back()) {
        if (parts.back() == "loop" && parts.size() > 1) {
            parts[parts.size() - 2] += parts.back();
        } else if (parts.back().find_first_not_of("0123456789") != std::string::npos) {
            return ToLower(parts.back());
        }
    }
    return std::nullopt;
}

}
