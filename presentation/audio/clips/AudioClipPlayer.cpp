/*
 * Runs one clip at a time on an audio source: reset, clip settings, optional fade-in, start, then
 * an update per frame. Pitch and volume are products of the clip's own factor, the caller's master
 * factor and the smoothed modifiers; fades move only the clip's factor, so they combine with the
 * rest. A new play, an immediate stop and the loss of a looping clip's source object all pass
 * through ResetPlayer, which also invalidates the handles given out before.
 */
#include "presentation/audio/clips/AudioClipPlayer.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/scene/Application.h"
#include "presentation/audio/data/AudioPlayableData.h"
#include "presentation/audio/data/AudioSettings.h"

namespace Corvane::Framework {
namespace {

// Shared by all players, so two of them don't give out the same id.
AppStatic<int> idCount;

}

void AudioClipPlayer::OnCreate() {
    audioSource = GetComponent<AudioSource>();
}

void AudioClipPlayer::OnValidate(Validation& validation) {
    validation.Expect(bool(GetComponent<AudioSource>()), "it needs an AudioSource beside it");
}

bool AudioClipPlayer::IsPlaying() const {
    return audioSource && audioSource->IsPlaying();
}

AudioClipPlay AudioClipPlayer::Play(Ref<SceneObject> source, std::shared_ptr<AudioPlayableData> newPlayableData,
                                    std::shared_ptr<AudioClipData> newClipData) {
    // Comes first because it clears the fields set below, the id included.
    ResetPlayer();
    playId = ++*idCount;
    sourceObject = source;
    playableData = std::move(newPlayableData);
    clipData = std::move(newClipData);
    if (!IsActiveAndEnabled() || !audioSource->Enabled()) return {};

    clipData->ApplySettings(*audioSource);
    // UpdateSource overwrites the source's volume and pitch, so the clip's own values are kept
    // here as factors.
    clipVolume = audioSource->volume;
    clipPitch = audioSource->pitch;
    if (sourceObject) AttachToSource();
    if (clipData->fadeIn > 0) {
        audioSource->volume = 0;
        // The fade gets the full volume as its target while the factor drops to 0, so an
        // UpdateSource before the first step stays silent.
        StartCoroutine(FadeIn(clipData->fadeIn, std::exchange(clipVolume, 0)));
    }
    StartSource();
    // Follows StartSource because TrackSource ends as soon as the player is inactive.
    if (sourceObject && clipData->enable3D) StartCoroutine(TrackSource());

    // Taken before the event, so a listener that resets or restarts this player can't change which
    // play the caller gets.
    const AudioClipPlay play(this);
    OnPlayEvent.Dispatch(source);
    return play;
}

void AudioClipPlayer::AttachToSource() {
    Owner()->SetPosition(sourceObject->Position());
    // A clip that doesn't loop may outlive its source object and play to its end. A loop would go
    // on without one, so it has to be stopped.
    if (!clipData->loop) return;
    if (onDestroyListener) {
        Log::Error("OnDestroyListener already assigned");
        sourceDestroyed.Reset();
    }
    onDestroyListener = OnDestroyListener::Of(*sourceObject);
    sourceDestroyed = onDestroyListener->DestroyEvent += {this, &AudioClipPlayer::OnSourceDestroyed};
}

void AudioClipPlayer::OnSourceDestroyed() {
    if (!Application::IsQuitting()) StopImmediate();
}

void AudioClipPlayer::StartSource() {
    const float delay = clipData->delay;
    if (AudioSettings::Instance()->enableAudioClipLogging) {
        const std::string clipName = audioSource->clip->AssetName(),
                          sourceName = sourceObject ? sourceObject->Name() : "";
        Log::Info("[Audio] Playing {} on {}{}", clipName, sourceName,
                  delay > 0 ? fmt::format(" (Delay: {})", delay) : "");
    }
    if (delay > 0) {
        // The delay is counted on the audio output's clock, not in frame time.
        audioSource->PlayScheduled(AudioOutput::Get().Now() + delay);
    } else {
        audioSource->Play();
    }
}

void AudioClipPlayer::ResetPlayer() {
    StopAllCoroutines();
    Owner()->SetPosition({});
    // Otherwise the destruction of the old source object would stop a later, unrelated play.
    sourceDestroyed.Reset();
    onDestroyListener = nullptr;
    sourceObject = nullptr;
    if (audioSource) {
        AudioSource& source = *audioSource;
        source.Stop();
        source.maxDistance = 99999;
        source.minDistance = 0.001f;
        source.pan = 0;
        source.clip = nullptr;
        source.group = nullptr;
        source.spatialBlend = 1;
        source.loop = false;
        source.pitch = 1;
    }
    isPaused = false;
    // The clip's own factors are not reset here: Play takes them from the next clip's settings.
    masterPitch = masterVolume = 1;
    modifierPitches = modifierVolumes = {};
    clipData = nullptr;
    playableData = nullptr;
    // Handles must not reach a player that has no data any more.
    playId = AudioClipPlay::NoPlayId;
    // Raised last, so listeners find the player already cleared.
    OnResetEvent.Dispatch();
}

void AudioClipPlayer::Stop() {
    // A paused play cannot fade, and would hold its player for ever.
    if (clipData && clipData->fadeOut > 0 && !isPaused) {
        StartCoroutine(FadeOut(clipData->fadeOut));
    } else {
        StopImmediate();
    }
}

void AudioClipPlayer::StopImmediate() {
    ResetPlayer();
}

void AudioClipPlayer::Pause() {
    if (!IsPlaying()) return;
    audioSource->Pause();
    // Keeps IsActive true, so the pool doesn't hand this player to another clip.
    isPaused = true;
}

void AudioClipPlayer::Resume() {
    if (std::exchange(isPaused, false)) audioSource->Resume();
}

void AudioClipPlayer::SetPitch(float pitch) {
    masterPitch = pitch;
    UpdateSource();
}

void AudioClipPlayer::SetVolume(float volume) {
    masterVolume = volume;
    UpdateSource();
}

void AudioClipPlayer::SetModifier(const Ref<AudioPlayableModifier>& modifier, float value) {
    if (!playableData) return;
    // The search goes on after a match, since one modifier may be mapped to both pitch and volume.
    for (const AudioMappedModifier& mapped : playableData->modifiers) {
        if (mapped.modifier != modifier) continue;
        const float target = mapped.MapValue(value);
        switch (mapped.mappedProperty) {
        case AudioModifierMappedProperty::Pitch: modifierPitches.Set(modifier, target, mapped.smoothTime); break;
        case AudioModifierMappedProperty::Volume: modifierVolumes.Set(modifier, target, mapped.smoothTime); break;
        case AudioModifierMappedProperty::RandomizedLoopDelay: break;
        default: throw ArgumentError("mappedProperty is out of range");
        }
        UpdateSource();
    }
}

void AudioClipPlayer::OnUpdate() {
    if (!clipData) return;
    modifierPitches.Advance(Time::Delta());
    modifierVolumes.Advance(Time::Delta());
    UpdateSource();
}

void AudioClipPlayer::UpdateSource() {
    // For example, a master of 0.5, modifiers of 0.8 and a clip factor of 0.5 give 0.2.
    audioSource->pitch = masterPitch * modifierPitches.Product() * clipPitch;
    audioSource->volume = masterVolume * modifierVolumes.Product() * clipVolume;
}

Steps AudioClipPlayer::TrackSource() {
    // A paused player is still active, so it keeps following its source object.
    while (sourceObject && IsActive()) {
        Owner()->SetPosition(sourceObject->Position());
        co_yield NextFrame;
    }
}

Steps AudioClipPlayer::FadeIn(float duration, float targetVolume) {
    for (float time = 0; time < duration;) {
        if (!IsPlaying()) co_yield NextFrame;
        // With a duration of 2 s and a target of 0.8, the factor is 0.2 after half a second.
        clipVolume = Lerp(0, targetVolume, time / duration);
        UpdateSource();
        time += Time::Delta();
        co_yield NextFrame;
    }
    clipVolume = targetVolume;
    UpdateSource();
}

Steps AudioClipPlayer::FadeOut(float duration) {
    // Starts from the clip's factor rather than the source's volume, which already includes the
    // master and modifier factors.
    const float startVolume = clipVolume;
    for (float time = 0; time < duration;) {
        if (!IsPlaying()) co_return;
        clipVolume = Lerp(startVolume, 0, time / duration);
        UpdateSource();
        time += Time::Delta();
        co_yield NextFrame;
    }
    // Must stay the last step: the reset stops all of this player's coroutines, this one included.
    StopImmediate();
}

}
