/*
 * Turns a sound key and a source object into a running player. The source's library supplies the
 * key's data, then chance and the key's cooldown may each veto the sound, and what passes is
 * started by a player made for its play type. A list shared by the whole app holds the started
 * players until they fall silent, which is how a global modifier reaches sounds already playing.
 * Cooldowns are shared too, while libraries and exclusive players are remembered per source.
 */
#include "presentation/audio/AudioPlayer.h"

#include "engine/core/Time.h"
#include "framework/core/routines/Routine.h"
#include "presentation/audio/clips/AudioClipPlayerPool.h"
#include "presentation/audio/data/AudioLibrary.h"
#include "presentation/audio/players/ClipAudioPlayers.h"
#include "presentation/audio/players/RandomizedLoopAudioPlayer.h"

#include <unordered_map>

namespace Corvane::Framework {
namespace {

// Stands in for a sound that was not started, so a caller of `Play` gets a player it can query and
// stop without a null check.
class NotPlayingAudioPlayer : public AudioPlayer {
    bool IsPlaying() const override { return false; }
    void StopInternal() override {}
    void PlayInternal(const std::shared_ptr<AudioPlayableData>&, const Ref<SceneObject>&) override {}
    void SetModifierInternal(const Ref<AudioPlayableModifier>&, float) override {}
};

/// What is remembered from one sound to the next.
struct SoundState : Object {
    std::shared_ptr<AudioPlayer> notPlayingAudioPlayer = std::make_shared<NotPlayingAudioPlayer>();
    std::unordered_map<Ref<SceneObject>, Ref<AudioLibraryBase>> libraryAssignmentsCache;
    std::unordered_map<Ref<SceneObject>, std::shared_ptr<AudioPlayer>> gameObjectToExclusivePlayer;
    // By key alone: a sound played by one source also holds back the same key on other sources.
    std::unordered_map<Ref<AudioPlayableKey>, float> cooldownEndTimes;
    ModifierValueList globalModifiers;
    std::vector<std::shared_ptr<AudioPlayer>> audioPlayers;

    // Runs when the source is destroyed, so that neither map keeps an entry for it.
    void Forget(Ref<SceneObject> source) {
        libraryAssignmentsCache.erase(source);
        gameObjectToExclusivePlayer.erase(source);
    }
};

AppStatic<SoundState> state;

Ref<AudioLibraryBase> ResolveLibrary(const Ref<SceneObject>& source) {
    if (!source) return AudioLibrary::DefaultLibrary();
    if (const auto cached = state->libraryAssignmentsCache.find(source);
        cached != state->libraryAssignmentsCache.end()) {
        // An entry whose library is null falls through and is looked up again.
        if (cached->second) return cached->second;
    }
    // The nearest override at or above the source wins, even on an inactive object. The result is
    // cached, so an override added or moved later is not noticed while the cached library remains.
    const auto nearest = source->GetComponentInParent<OverrideAudioLibraryComponent>(Inactive::Include);
    const Ref<AudioLibraryBase> library = nearest ? nearest->Library() : AudioLibrary::DefaultLibrary();
    state->libraryAssignmentsCache[source] = library;
    OnDestroyListener::Of(*source)->DestroyEvent.Subscribe({&*state, &SoundState::Forget});
    return library;
}

/// Null when the key has nothing to play, or chance is against it.
std::shared_ptr<AudioPlayableData> ChooseData(const Ref<AudioPlayableKey>& key, const Ref<SceneObject>& source) {
    // Most sound fields are optional, and an empty one should need no library.
    if (!key) return nullptr;
    const auto data = ResolveLibrary(source)->GetPlayableData(key);
    return data && data->ShouldPlay() ? data : nullptr;
}

/// Starts the cooldown when it is not running.
bool IsCoolingDown(const Ref<AudioPlayableKey>& key, float cooldown) {
    if (!(cooldown > 0)) return false;
    // A new key starts at 0. With a cooldown of 0.5, a sound at time 10 sets 10.5; a call at 10.2
    // is refused without extending it, and one at 10.5 passes and sets 11. Unscaled time keeps
    // this independent of the game's time scale.
    float& endTime = state->cooldownEndTimes[key];
    if (endTime > Time::UnscaledNow()) return true;
    endTime = Time::UnscaledNow() + cooldown;
    return false;
}

std::shared_ptr<AudioPlayer> CreatePlayer(AudioPlayType playType) {
    switch (playType) {
    case AudioPlayType::Single: return std::make_shared<SingleAudioPlayer>();
    case AudioPlayType::Random: return std::make_shared<RandomAudioPlayer>();
    case AudioPlayType::StartLoopStop: return std::make_shared<StartLoopStopAudioPlayer>();
    case AudioPlayType::RandomizedLoop: return std::make_shared<RandomizedLoopAudioPlayer>();
    }
    throw ArgumentError("playType is out of range");
}

}

// Keeps one value per modifier: setting it again overwrites the value in place.
void ModifierValueList::Set(const Ref<AudioPlayableModifier>& modifier, float value) {
    for (auto& [known, knownValue] : values) {
        if (known == modifier) return void(knownValue = value);
    }
    values.emplace_back(modifier, value);
}

std::shared_ptr<AudioPlayer> AudioPlayer::Play(const Ref<AudioPlayableKey>& key, const Ref<SceneObject>& source,
                                               const AudioModifierListeners& listeners) {
    const auto data = ChooseData(key, source);
    // The order matters: `data` may be null, and a sound that chance has ruled out must not start
    // the cooldown.
    if (!data || IsCoolingDown(key, data->cooldown)) return state->notPlayingAudioPlayer;
    return Start(key, data, source, listeners);
}

void AudioPlayer::PlayOneShot(const Ref<AudioPlayableKey>& key, const Ref<SceneObject>& source,
                              const AudioModifierListeners& listeners) {
    const auto data = ChooseData(key, source);
    if (!data) return;
    if (data->playType == AudioPlayType::RandomizedLoop || data->playType == AudioPlayType::StartLoopStop) {
        Log::Error("{} is an {} audio playable. Those can't be used with one shots, since there is no stop called",
                   key->Name(),
                   data->playType == AudioPlayType::RandomizedLoop ? "randomized loop" : "start loop stop");
    }
    if (!IsCoolingDown(key, data->cooldown)) Start(key, data, source, listeners);
}

void AudioPlayer::SetGlobalModifier(const Ref<AudioPlayableModifier>& modifier, float value) {
    state->globalModifiers.Set(modifier, value);
    for (const auto& player : state->audioPlayers) {
        // A finished player can still be listed until its routine next runs, so it is skipped
        // here.
        if (player->IsPlaying()) player->SetModifier(modifier, value);
    }
}

AudioClipPlay AudioPlayer::PlayClip(const Ref<SceneObject>& source, std::shared_ptr<AudioPlayableData> data,
                                    std::shared_ptr<AudioClipData> clip) {
    const AudioClipPlay play = AudioClipPlayerPool::Play(source, std::move(data), std::move(clip));
    // A clip begun later, such as the next one of a loop, also takes on the global values set
    // before it.
    state->globalModifiers.ApplyTo(play);
    return play;
}

std::shared_ptr<AudioPlayer> AudioPlayer::Start(const Ref<AudioPlayableKey>& key,
                                                const std::shared_ptr<AudioPlayableData>& data,
                                                const Ref<SceneObject>& source,
                                                const AudioModifierListeners& listeners) {
    const std::shared_ptr<AudioPlayer> player = CreatePlayer(data->playType);
    player->key = key;
    player->audioModifierListeners = listeners;
    // Listeners are connected before the sound starts, so a modifier they send during the start
    // already reaches the player. Null entries are skipped.
    for (const auto& listener : listeners) {
        if (listener)
            player->modifierSubscriptions.push_back(listener->OnSetModifier += {player, &AudioPlayer::SetModifier});
    }
    player->PlayInternal(data, source);
    // The new sound is already playing when the source's previous exclusive one is stopped. Sounds
    // not marked exclusive neither stop others here nor are recorded to be stopped.
    if (data->playExclusively)
        AudioPlayerExtensions::Stop(std::exchange(state->gameObjectToExclusivePlayer[source], player));
    // Listed before the routine starts, since the routine is what removes it: a player that is
    // already silent must be found there.
    state->audioPlayers.push_back(player);
    Routine::Start(UnregisterWhenDone(player));
    state->globalModifiers.ApplyTo(*player);
    return player;
}

// Takes the pointer by value, so the routine itself keeps the player alive between frames even if
// the caller drops it.
Steps AudioPlayer::UnregisterWhenDone(std::shared_ptr<AudioPlayer> player) {
    while (player->IsPlaying()) co_yield NextFrame;
    player->modifierSubscriptions.clear();
    std::erase(state->audioPlayers, player);
}

}
