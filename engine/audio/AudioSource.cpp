/*
 * Plays a clip by making a voice, handing it to the output and copying the source's fields into it
 * in every frame's effects phase. The output keeps its own share of the voice, so a stopped one
 * can fade out after the source has let go of it. Once added, a voice is read and changed under
 * the output's lock, since the audio thread may be mixing it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioOutput.h"
#include "engine/core/AppStatic.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/reflection/TypeBuilder.h"

namespace Corvane::Engine {
namespace {

// In the order they were enabled. When the last one is disabled, the one before it takes over.
AppStatic<std::vector<Ref<AudioListener>>> listeners;

/// A sound hard to one side is still heard a little by the other ear.
constexpr float WidestPan = 0.7f;

}

Ref<AudioListener> AudioListener::Current() {
    return listeners->empty() ? nullptr : listeners->back();
}

void AudioListener::OnEnable() {
    listeners->push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(*listeners, this);
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
    type.Base<Component>()
        .Field("clip", &AudioSource::clip)
        .Field("group", &AudioSource::group)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("pan", &AudioSource::pan)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::PlayScheduled(double audioTime) {
    // Read first, because `Stop` clears it.
    const float from = startTime;
    Stop();
    if (!clip || !clip->GetWaveform() || !IsActiveAndEnabled()) return;
    voice = std::make_shared<Voice>();
    voice->waveform = clip->GetWaveform();
    // Playing backwards from 0 would end at once, so it begins at the last frame instead. After a
    // `Seek` to 1.5 seconds it begins at frame 66150.
    voice->position = from == 0 && pitch < 0 ? voice->waveform->Frames() - 1 : double(from) * AudioRate;
    // A time already past, such as the 0 that `Play` passes, starts with the next mix.
    voice->startFrame = std::llround(audioTime * AudioRate);
    // Sets gain, pitch and loop before the audio thread can see the voice.
    UpdateVoice();
    AudioOutput::Get().Add(voice);
    // Added once for the life of the source; without a voice the update returns at once.
    if (!std::exchange(updatesEachFrame, true)) FrameLoop::Add(Phase::Effects, {this, &AudioSource::UpdateVoice});
}

void AudioSource::Stop() {
    startTime = 0;
    if (!voice) return;
    const auto lock = AudioOutput::Get().Lock();
    std::exchange(voice, nullptr)->released = true;
}

void AudioSource::Pause() {
    const auto lock = AudioOutput::Get().Lock();
    if (voice) voice->paused = true;
}

void AudioSource::Resume() {
    const auto lock = AudioOutput::Get().Lock();
    if (voice) voice->paused = false;
}

bool AudioSource::IsPlaying() const {
    if (!voice) return false;
    const auto lock = AudioOutput::Get().Lock();
    return !voice->finished && !voice->paused;
}

float AudioSource::PlayTime() const {
    const auto lock = AudioOutput::Get().Lock();
    return voice && !voice->finished ? float(voice->position / AudioRate) : startTime;
}

void AudioSource::Seek(float seconds) {
    // The comparison is false for NaN, which thus becomes 0 like a negative time.
    seconds = seconds > 0 ? std::min(seconds, 1e6f) : 0;
    const auto lock = AudioOutput::Get().Lock();
    if (voice && !voice->finished) {
        voice->position = double(seconds) * AudioRate;
    } else {
        // Nothing is playing, so the time is kept for the next start.
        startTime = seconds;
    }
}

void AudioSource::UpdateVoice() {
    if (!voice) return;
    const Vector2 gain = Gain();
    const auto lock = AudioOutput::Get().Lock();
    // One NaN would poison the whole mix.
    voice->gain = IsFinite(gain) ? gain : Vector2(0);
    voice->pitch = std::isfinite(pitch) ? Clamp(pitch, -3, 3) : 1;
    voice->loop = loop;
}

Vector2 AudioSource::Gain() const {
    float gain = Clamp01(volume) * (group ? group->Gain() : 1), side = Clamp(pan, -1, 1);
    if (const Ref<AudioListener> listener = AudioListener::Current(); listener && spatialBlend > 0) {
        const Vector3 offset = Owner()->Position() - listener->Owner()->Position();
        const float distance = std::min(Length(offset), maxDistance);
        // With a `minDistance` of 1, a listener 4 away hears a quarter at full blend. The distance
        // was capped above, so the gain falls no further past `maxDistance`.
        gain *= Lerp(1, distance > minDistance ? minDistance / distance : 1, spatialBlend);
        side = Lerp(side, Dot(Normalized(offset), listener->Owner()->Right()) * WidestPan, spatialBlend);
    }
    // Only the far side is turned down: a `side` of 0.5 gives 0.5 on the left and 1 on the right,
    // and the centre gives 1 on both.
    return gain * Vector2(std::min(1 - side, 1.0f), std::min(1 + side, 1.0f));
}

}
