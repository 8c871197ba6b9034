/*
 * Finds the data that a key plays. A plain library answers with the key's own data once it knows
 * the key, while an override library looks in its own list first and passes other keys to its
 * parent. Loading matters: it fills the set of known keys, registers the default library and
 * validates override data. The plain library can also suggest a key for a clip by comparing their
 * names.
 */
#include "presentation/audio/data/AudioLibrary.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "framework/core/text/Strings.h"

namespace Corvane::Framework {
namespace {

AppStatic<Ref<AudioLibrary>> defaultLibrary;

// A part counts wherever it occurs in the text, even inside a longer word: "door" is found in
// "doorbell".
int CountContained(const std::vector<std::string>& parts, std::string_view text) {
    return int(std::ranges::count_if(parts, [&](const std::string& part) { return text.find(part) != text.npos; }));
}

}

void AudioLibrary::Reflect(TypeBuilder<AudioLibrary>& type) {
    type.Base<AudioLibraryBase>().Field("isDefaultLibrary", &AudioLibrary::isDefaultLibrary);
}

Ref<AudioLibrary> AudioLibrary::DefaultLibrary() {
    // Loading the libraries is what sets `defaultLibrary`, through `OnLoad`. If none is flagged as
    // default, the result is empty and the next call loads again.
    if (!*defaultLibrary) Assets::LoadAll<AudioLibrary>();
    return *defaultLibrary;
}

void AudioLibrary::OnLoad() {
    AudioLibraryBase::OnLoad();
    // `GetPlayableData` checks keys against this set, so a key added to the library after loading
    // would be refused.
    for (const Ref<AudioPlayableKey>& key : Items()) validAudioPlayableDataSet.insert(key);
    if (!isDefaultLibrary) return;
    // A second default is reported but still takes over, so the last one loaded wins. The same
    // library may load again without an error.
    if (*defaultLibrary && *defaultLibrary != this) {
        Log::Error("Multiple libraries are set to default. There should only be one default");
    }
    *defaultLibrary = this;
}

std::shared_ptr<AudioPlayableData> AudioLibrary::GetPlayableData(const Ref<AudioPlayableKey>& key) const {
    // An empty key counts as no sound and is not logged, unlike a key that is unknown.
    if (!key) return nullptr;
    if (validAudioPlayableDataSet.contains(key)) return key->audioPlayableData;
    Log::Error("Unknown audio playable data: {}", key->Name());
    return nullptr;
}

std::vector<std::shared_ptr<AudioClipData>> AudioLibrary::GetAllAudioClipData() const {
    std::vector<std::shared_ptr<AudioClipData>> all;
    for (const Ref<AudioPlayableKey>& key : Items())
        std::ranges::copy(key->audioPlayableData->audioList, std::back_inserter(all));
    return all;
}

Ref<AudioPlayableKey> AudioLibrary::FindMatchingAudioPlayable(const AudioClip& clip) const {
    using namespace AudioClipExtensions;
    const std::optional<std::string> shortName = GetShortName(clip);
    const std::string clipName = ToLower(clip.AssetName());
    Ref<AudioPlayableKey> best;
    int bestScore = -1;
    for (const Ref<AudioPlayableKey>& key : Items()) {
        // The short name must match exactly before any score counts. A clip without a short name
        // equals no key's name, so the result is then empty.
        if (ToLower(key->Name()) != shortName) continue;
        // Counts the clip's words found in the key's full name, plus the full name's parts found
        // in the clip's name. The clip "sfx_door_open_01" scores 3 + 3 = 6 against
        // "sfx/door/open", since only "01" is not found.
        const int score = CountContained(NameParts(clipName), key->FullName()) +
                          CountContained(NameParts(ToLower(key->FullName()), "/"), clipName);
        // Starting from -1 lets a score of 0 win, and on a tie the earlier key stays.
        if (score > bestScore) best = key, bestScore = score;
    }
    return best;
}

void OverrideAudioLibrary::KeyValuePair::Reflect(TypeBuilder<KeyValuePair>& type) {
    type.Name("AudioOverride")
        .Field("audioPlayableKey", &KeyValuePair::audioPlayableKey)
        .Required()
        .Field("audioPlayableData", &KeyValuePair::audioPlayableData)
        .Required();
}

void OverrideAudioLibrary::Reflect(TypeBuilder<OverrideAudioLibrary>& type) {
    type.Base<AudioLibraryBase>()
        .Field("parentAudioLibrary", &OverrideAudioLibrary::parentAudioLibrary)
        .Required()
        .Field("overrideList", &OverrideAudioLibrary::overrideList);
}

// It has no keys of its own, so it must not register as their enum.
void OverrideAudioLibrary::OnLoad() {
    // This data sits in the list and not in a key, so the `OnLoad` of a key does not reach it.
    for (const KeyValuePair& entry : overrideList) {
        if (entry.audioPlayableData) entry.audioPlayableData->Validate();
    }
}

std::shared_ptr<AudioPlayableData> OverrideAudioLibrary::GetPlayableData(const Ref<AudioPlayableKey>& key) const {
    // A listed key is answered from the list even if its data is null. Any other key needs a
    // parent to be set.
    return HasKey(key) ? overrideList[GetKeyIndex(key)].audioPlayableData : parentAudioLibrary->GetPlayableData(key);
}

std::vector<std::shared_ptr<AudioClipData>> OverrideAudioLibrary::GetAllAudioClipData() const {
    std::vector<std::shared_ptr<AudioClipData>> all;
    for (const KeyValuePair& entry : overrideList)
        std::ranges::copy(entry.audioPlayableData->audioList, std::back_inserter(all));
    return all;
}

void OverrideAudioLibrary::AddAudioClip(const Ref<AudioPlayableKey>& key, const Ref<AudioClip>& clip) {
    // A new key starts with empty data of its own, so the index looked up next is valid and there
    // is something to add to.
    if (!HasKey(key)) AddKey(key);
    AudioPlayableData& data = *overrideList[GetKeyIndex(key)].audioPlayableData;
    if (!data.Contains(clip)) data.AddClip(clip);
}

int OverrideAudioLibrary::GetKeyIndex(const Ref<AudioPlayableKey>& key) const {
    // If a key is listed twice, the first entry counts.
    const auto entry = std::ranges::find(overrideList, key, &KeyValuePair::audioPlayableKey);
    return entry == overrideList.end() ? -1 : int(entry - overrideList.begin());
}

void OverrideAudioLibrary::CleanEmptyKeys() {
    std::erase_if(overrideList, [&](const KeyValuePair& entry) {
        // Without a parent, only the entries with an empty key are dropped.
        return !entry.audioPlayableKey || (parentAudioLibrary && !parentAudioLibrary->Contains(entry.audioPlayableKey));
    });
}

void OverrideAudioLibraryComponent::Reflect(TypeBuilder<OverrideAudioLibraryComponent>& type) {
    type.Base<Component>()
        .Field("audioContextProvider", &OverrideAudioLibraryComponent::audioContextProvider)
        .Shorthand();
}

Ref<AudioLibraryBase> OverrideAudioLibraryComponent::Library() const {
    if (audioContextProvider) return audioContextProvider;
    return AudioLibrary::DefaultLibrary();
}

}
