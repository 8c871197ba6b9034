/*
 * Runs an ambience as a routine that starts random clips, waits a random pause between starts and
 * lets clips overlap up to a limit. Playing and stopping set the state, and the routine acts on it
 * at each pass: it drops finished clips, moves the fade on and ends once the state is Stopped.
 * Modifiers are stored as well as passed on, so that clips started later get them too.
 */
#include "presentation/audio/players/RandomizedLoopAudioPlayer.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/core/routines/Routine.h"
#include "presentation/audio/data/AudioPlayableKey.h"

#include <unordered_map>

namespace Corvane::Framework {
namespace {

// Shared by the players of one key, so a new player also knows which clip that key had last.
AppStatic<std::unordered_map<Ref<AudioPlayableKey>, std::shared_ptr<AudioClipData>>> lastPlayedClipByKey;

}

void RandomizedLoopAudioPlayer::PlayInternal(const std::shared_ptr<AudioPlayableData>& data,
                                             const Ref<SceneObject>& source) {
    if (data->audioList.empty()) throw ArgumentError("{} has no clips to choose from", Key()->Name());
    fadeInDuration = data->fadeIn;
    fadeOutDuration = data->fadeOut;
    // A fade state is entered only with a duration above zero, here and in StopInternal(), which
    // keeps the divisions in FadeVolume() valid.
    state = fadeInDuration > 0 ? State::FadingIn : State::Playing;
    Routine::Start(Loop(data, source));
}

void RandomizedLoopAudioPlayer::StopInternal() {
    state = fadeOutDuration > 0 ? State::FadingOut : State::Stopped;
    if (state == State::Stopped) plays.clear();
}

void RandomizedLoopAudioPlayer::SetModifierInternal(const Ref<AudioPlayableModifier>& modifier, float value) {
    modifiers.Set(modifier, value);
    for (const AudioClipPlay& play : plays) play.SetModifier(modifier, value);
    const AudioPlayableData& own = *Key()->audioPlayableData;
    for (const AudioMappedModifier& mapped : own.modifiers) {
        if (mapped.modifier != modifier || mapped.mappedProperty != AudioModifierMappedProperty::RandomizedLoopDelay)
            continue;
        delayRatio = mapped.MapValue(value);
        // A lower ratio also shortens the wait under way: with a maxDelay of 4 s and a ratio of
        // 0.5, a timer at 3 s drops to 2 s. A higher ratio counts from the next pause on.
        delayTimer = std::min(delayTimer, delayRatio * own.maxDelay);
    }
}

Steps RandomizedLoopAudioPlayer::Loop(std::shared_ptr<AudioPlayableData> data, Ref<SceneObject> source) {
    while (IsPlaying()) {
        // Whoever could have stopped it has gone with the object.
        if (source.WasSet() && !source) StopInternal();
        std::erase_if(plays, [](const AudioClipPlay& play) { return !play.IsPlaying(); });
        AdvanceFade();
        // Both a lost source and a finished fade-out can have stopped it just above; without this
        // check one more clip would start.
        if (!IsPlaying()) break;

        // At the limit the timer runs on below zero, so a place that frees up then is filled
        // without a further pause.
        if (delayTimer > 0 || plays.size() >= MAX_SOUND_PLAYS) {
            delayTimer -= Time::UnscaledDelta();
            co_yield NextFrame;
            continue;
        }
        const bool started = StartClip(*data, source);
        delayTimer = Random::Cosmetic().Range(data->minDelay, data->maxDelay) * delayRatio;
        // With no pause either, nothing else would ever end the frame.
        if (!started && !(delayTimer > 0)) co_yield NextFrame;
    }
}

void RandomizedLoopAudioPlayer::AdvanceFade() {
    if (state == State::FadingOut) {
        fadeOutTime += Time::UnscaledDelta();
        if (fadeOutTime >= fadeOutDuration) {
            for (const AudioClipPlay& play : std::exchange(plays, {})) play.Stop();
            state = State::Stopped;
        }
    } else if (state == State::FadingIn) {
        fadeInTime = std::min(fadeInTime + Time::UnscaledDelta(), fadeInDuration);
        if (fadeInTime >= fadeInDuration) state = State::Playing;
    }
    for (const AudioClipPlay& play : plays) play.SetVolume(FadeVolume());
}

float RandomizedLoopAudioPlayer::FadeVolume() const {
    // After 0.5 s of a 2 s fade-out this gives 0.75.
    if (state == State::FadingOut) return 1 - fadeOutTime / fadeOutDuration;
    return state == State::FadingIn ? fadeInTime / fadeInDuration : 1;
}

bool RandomizedLoopAudioPlayer::StartClip(const AudioPlayableData& data, const Ref<SceneObject>& source) {
    std::shared_ptr<AudioClipData>& last = (*lastPlayedClipByKey)[Key()];
    last = data.GetRandomAudioContext(last);
    const AudioClipPlay play = plays.emplace_back(PlayClip(source, Key()->audioPlayableData, last));
    modifiers.ApplyTo(play);
    play.SetVolume(FadeVolume());
    return play.IsPlaying();
}

}
