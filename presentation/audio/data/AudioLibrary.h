#pragma once

#include "engine/scene/Component.h"
#include "presentation/audio/data/AudioPlayableKey.h"

#include <unordered_set>

namespace Corvane::Framework {

class AudioLibraryBase : public Enum<AudioPlayableKey> {
public:
    /// Null when the library has nothing for the key.
    virtual std::shared_ptr<AudioPlayableData> GetPlayableData(const Ref<AudioPlayableKey>& key) const = 0;
};

/// The keys that may be played. It only vouches for them: each carries its own data.
class AudioLibrary : public AudioLibraryBase {
public:
    static void Reflect(TypeBuilder<AudioLibrary>& type);

    static Ref<AudioLibrary> DefaultLibrary();

    /// Logs an error for a key that is not in it.
    std::shared_ptr<AudioPlayableData> GetPlayableData(const Ref<AudioPlayableKey>& key) const override;
    std::vector<std::shared_ptr<AudioClipData>> GetAllAudioClipData() const;
    /// The key whose name suits the clip's best; empty if none is named like it.
    Ref<AudioPlayableKey> FindMatchingAudioPlayable(const AudioClip& clip) const;

private:
    void OnLoad() override;

    bool isDefaultLibrary = false;
    std::unordered_set<Ref<AudioPlayableKey>> validAudioPlayableDataSet;
};

/// Gives some keys other data, and leaves the rest to its parent.
class OverrideAudioLibrary : public AudioLibraryBase {
public:
    static void Reflect(TypeBuilder<OverrideAudioLibrary>& type);

    struct KeyValuePair {
        static void Reflect(TypeBuilder<KeyValuePair>& type);

        Ref<AudioPlayableKey> audioPlayableKey;
        std::shared_ptr<AudioPlayableData> audioPlayableData = std::make_shared<AudioPlayableData>();
    };

    Ref<AudioLibrary> parentAudioLibrary;
    std::vector<KeyValuePair> overrideList;

    std::shared_ptr<AudioPlayableData> GetPlayableData(const Ref<AudioPlayableKey>& key) const override;
    std::vector<std::shared_ptr<AudioClipData>> GetAllAudioClipData() const;

    /// Adds the key too if it is new, and never the same clip twice.
    void AddAudioClip(const Ref<AudioPlayableKey>& key, const Ref<AudioClip>& clip);
    void AddKey(const Ref<AudioPlayableKey>& key) { overrideList.push_back({key}); }
    bool HasKey(const Ref<AudioPlayableKey>& key) const { return GetKeyIndex(key) >= 0; }
    /// -1 when it has none.
    int GetKeyIndex(const Ref<AudioPlayableKey>& key) const;
    /// Drops the entries whose key is missing or unknown to the parent.
    void CleanEmptyKeys();

private:
    void OnLoad() override;
};

/// Sounds made by this object, or by any below it, come from this library.
class OverrideAudioLibraryComponent : public Component {
public:
    static void Reflect(TypeBuilder<OverrideAudioLibraryComponent>& type);

    Ref<AudioLibraryBase> audioContextProvider;

    /// The default library when it has none.
    Ref<AudioLibraryBase> Library() const;
};

}
