/*
 * Reads a sound's data from content, brings it into order and chooses among its clips.
 * `ParseClips` expands the short notation into full clip entries, and `Validate` then adjusts loop
 * flags and cooldown, while `OnValidate` reports what it cannot put right. At play time
 * `ShouldPlay` makes the probability draw and `GetRandomAudioContext` picks a clip.
 */
#include "presentation/audio/data/AudioPlayableData.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "presentation/audio/data/AudioSettings.h"

namespace Corvane::Framework {
namespace {

/// Spells the short notation out: one entry of `audioList` for each of `clips`.
bool ParseClips(ValueReader& reader, const Value& value, AudioPlayableData& into) {
    if (!value.Find("clips")) return false;
    // `rest` loses each field that is taken for the clips. What remains at the end is read as the
    // sound's own fields.
    Value rest = value, shared = Value::Map(value.location);
    Value clips = rest.Take("clips");
    // Set before the loop, so that a `mixGroup` given in content replaces this default.
    shared.Set("mixGroup", Value::Text("Sfx", value.location));
    // Clips and sounds both have `fadeIn` and `fadeOut`. For a randomized loop these stay in
    // `rest` and reach the sound; otherwise they go to each clip.
    const bool fadesAsWhole = rest["playType"].text == "RandomizedLoop";
    for (const std::string& field : TypeOf<AudioClipData>().FieldNames()) {
        if (rest.Find(field) && !(fadesAsWhole && field.starts_with("fade"))) shared.Set(field, rest.Take(field));
    }
    // A single clip may be written without a list.
    for (const Value& clip : clips.IsList() ? clips.items : std::vector{clips}) {
        Value fields = shared;
        if (!clip.IsMap()) fields.Set("clipInAssetBundle", clip);
        // A clip's own fields come last and win over the shared ones: with a volume of 0.5 beside
        // `clips` and 0.8 in one clip, that clip gets 0.8.
        for (const Value& own : clip.items) fields.Set(own.key == "clip" ? "clipInAssetBundle" : own.key, own);
        reader.Read(fields, *into.audioList.emplace_back(std::make_shared<AudioClipData>()));
    }
    // Only a default: it is set before the remaining fields are read, so a `playType` in content
    // overrides it.
    if (into.audioList.size() > 1) into.playType = AudioPlayType::Random;
    reader.ReadFields(rest, into);
    return true;
}

}

void AudioPlayableData::Reflect(TypeBuilder<AudioPlayableData>& type) {
    type.Parser(ParseClips)
        .Field("playType", &AudioPlayableData::playType)
        .Field("audioList", &AudioPlayableData::audioList)
        .Required()
        .Field("cooldown", &AudioPlayableData::cooldown)
        .Field("playProbability", &AudioPlayableData::playProbability)
        .Field("playExclusively", &AudioPlayableData::playExclusively)
        .Field("minDelay", &AudioPlayableData::minDelay)
        .Field("maxDelay", &AudioPlayableData::maxDelay)
        .Field("fadeIn", &AudioPlayableData::fadeIn)
        .Field("fadeOut", &AudioPlayableData::fadeOut)
        .Field("modifiers", &AudioPlayableData::modifiers);
}

bool AudioPlayableData::ShouldPlay() const {
    // A probability of 1 needs no draw, and one of 0 never plays.
    return Approximately(playProbability, 1) || Random::Cosmetic().Value() < playProbability;
}

std::shared_ptr<AudioClipData>
AudioPlayableData::GetRandomAudioContext(const std::shared_ptr<AudioClipData>& excluded) const {
    if (audioList.empty()) throw ArgumentError("There are no clips to choose from");
    auto candidates = audioList;
    // With three clips, the choice is between the other two. A null `excluded`, as on a key's
    // first play, removes nothing.
    if (candidates.size() > 1) std::erase(candidates, excluded);
    return candidates.at(Random::Cosmetic().Range(0, int(candidates.size())));
}

void AudioPlayableData::AddClip(Ref<AudioClip> clip) {
    AudioClipData added = audioList.empty() ? AudioClipData() : *audioList.front();
    const AudioClipData defaults;
    added.clip = std::move(clip);
    // The copied reference must go, or `ClipGUID` would still name the first clip.
    added.clipInAssetBundle = defaults.clipInAssetBundle;
    added.randomStartPoint = defaults.randomStartPoint;
    added.spatialBlend = defaults.spatialBlend;
    added.pitchRandomType = defaults.pitchRandomType;
    added.volumeRandomType = defaults.volumeRandomType;
    audioList.push_back(std::make_shared<AudioClipData>(added));
}

bool AudioPlayableData::Contains(const Ref<AudioClip>& clip) const {
    // Compares the resolved clips, so this may load clips until one matches.
    return std::ranges::any_of(audioList, [&](const auto& data) { return data->Clip() == clip; });
}

void AudioPlayableData::Validate() {
    for (const auto& clip : audioList) clip->Validate();
    if (playType == AudioPlayType::StartLoopStop && audioList.size() == 3) {
        // Only the middle clip loops. With another number of clips the flags stay as they are.
        for (size_t i = 0; i < 3; ++i) audioList[i]->loop = i == 1;
    }
    // A cooldown of 0 becomes 0.05 under the default settings; without settings it is kept.
    if (const auto settings = AudioSettings::Instance()) cooldown = std::max(cooldown, settings->minimumCooldown);
}

void AudioPlayableData::OnValidate(Validation& validation) const {
    validation.Expect(playType != AudioPlayType::StartLoopStop || audioList.size() == 3,
                      "a StartLoopStop sound has exactly three clips");
    for (const AudioMappedModifier& mapped : modifiers) {
        validation.Expect(mapped.sourceRangeStart != mapped.sourceRangeEnd, "a modifier's source range is empty");
    }
}

}
