#pragma once

#include "presentation/audio/data/AudioClipData.h"
#include "presentation/audio/data/AudioPlayableModifier.h"

namespace Corvane::Framework {

enum class AudioPlayType { Single, Random, StartLoopStop, RandomizedLoop };

/// What a key plays. Times are in seconds. In content, `clips` names the clips, and any field of `AudioClipData` beside
/// it applies to all of them.
struct AudioPlayableData {
    static void Reflect(TypeBuilder<AudioPlayableData>& type);

    AudioPlayType playType = AudioPlayType::Single;
    std::vector<std::shared_ptr<AudioClipData>> audioList;
    /// The key does not play again within this much real time, from any object.
    float cooldown = 0;
    float playProbability = 1;
    /// Stops the previous exclusive sound of the same object.
    bool playExclusively = false;
    /// The pauses and fades of a randomized loop.
    float minDelay = 0, maxDelay = 0, fadeIn = 0, fadeOut = 0;
    std::vector<AudioMappedModifier> modifiers;

    bool ShouldPlay() const;
    /// Any clip but `excluded`, unless that is the only one. Throws when there is none.
    std::shared_ptr<AudioClipData> GetRandomAudioContext(const std::shared_ptr<AudioClipData>& excluded) const;
    /// With the first clip's settings.
    void AddClip(Ref<AudioClip> clip);
    bool Contains(const Ref<AudioClip>& clip) const;

    /// Validates the clips, sets the loop flags of a start, loop and stop, and raises the cooldown to the minimum.
    void Validate();
    void OnValidate(Validation& validation) const;
};

}
