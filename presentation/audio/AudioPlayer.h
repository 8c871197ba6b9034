#pragma once

#include "framework/core/events/SafeEvent.h"

#include <optional>

namespace Corvane::Engine {
class SceneObject;
class Steps;
}

namespace Corvane::Framework {

class AudioClipPlay;
struct AudioClipData;
struct AudioPlayableData;
class AudioPlayableKey;
class AudioPlayableModifier;

/// A source of modifier values for the sounds that were started with it. A component derives from it and raises the
/// event whenever what it measures changes: `OnSetModifier.Dispatch(AudioPlayableModifier::Velocity(), speed)`.
class IAudioModifierListener {
public:
    virtual ~IAudioModifierListener() = default;

    SafeEvent<Ref<AudioPlayableModifier>, float> OnSetModifier;
};

using AudioModifierListeners = std::vector<Ref<IAudioModifierListener>>;

/// The latest value of each modifier, in the order they were first set.
class ModifierValueList {
public:
    void Set(const Ref<AudioPlayableModifier>& modifier, float value);

    /// `target` is anything with a `SetModifier`.
    template <class Target> void ApplyTo(Target& target) const {
        for (const auto& [modifier, value] : values) target.SetModifier(modifier, value);
    }

private:
    std::vector<std::pair<Ref<AudioPlayableModifier>, float>> values;
};

/// One started sound. Components hold an `AudioPlayable` field rather than calling this themselves.
class AudioPlayer : public Object {
public:
    /// Never null: when nothing starts (an empty key, chance, the cooldown) it is a player that is not playing.
    static std::shared_ptr<AudioPlayer> Play(const Ref<AudioPlayableKey>& key, const Ref<SceneObject>& source,
                                             const AudioModifierListeners& listeners = {});
    static void PlayOneShot(const Ref<AudioPlayableKey>& key, const Ref<SceneObject>& source,
                            const AudioModifierListeners& listeners = {});
    /// Reaches every sound that is playing and every one started later.
    static void SetGlobalModifier(const Ref<AudioPlayableModifier>& modifier, float value);

    virtual bool IsPlaying() const = 0;
    /// Use `AudioPlayerExtensions::Stop`, which checks that it is playing.
    virtual void StopInternal() = 0;
    void SetModifier(const Ref<AudioPlayableModifier>& modifier, float value) { SetModifierInternal(modifier, value); }
    const Ref<AudioPlayableKey>& Key() const { return key; }

protected:
    /// `Key` is set by now.
    virtual void PlayInternal(const std::shared_ptr<AudioPlayableData>& data, const Ref<SceneObject>& source) = 0;
    virtual void SetModifierInternal(const Ref<AudioPlayableModifier>& modifier, float value) = 0;

    /// Plays a clip through the pool and gives it the global modifiers, as mapped by `data`.
    static AudioClipPlay PlayClip(const Ref<SceneObject>& source, std::shared_ptr<AudioPlayableData> data,
                                  std::shared_ptr<AudioClipData> clip);

private:
    static std::shared_ptr<AudioPlayer> Start(const Ref<AudioPlayableKey>& key,
                                              const std::shared_ptr<AudioPlayableData>& data,
                                              const Ref<SceneObject>& source, const AudioModifierListeners& listeners);
    static Steps UnregisterWhenDone(std::shared_ptr<AudioPlayer> player);

    Ref<AudioPlayableKey> key;
    AudioModifierListeners audioModifierListeners;
    /// What the listeners' modifiers reach this player by, until it is done.
    std::vector<Subscription> modifierSubscriptions;
};

/// Both are safe on a missing player.
namespace AudioPlayerExtensions {

inline bool IsPlaying(const std::shared_ptr<AudioPlayer>& player) {
    return player && player->IsPlaying();
}
inline void Stop(const std::shared_ptr<AudioPlayer>& player) {
    if (IsPlaying(player)) player->StopInternal();
}

}

}
