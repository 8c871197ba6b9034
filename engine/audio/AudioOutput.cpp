/*
 * Sums the playing voices into stereo frames, limits their peaks and moves the audio clock on.
 * With a device, SDL's audio thread calls for the mix; without one, the end of each frame does the
 * same work or just skips the voices ahead. Both threads share the voices, the clock and the
 * suspended flag, so these are touched under the lock. Finished voices are dropped at the end of
 * the frame.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/core/AppStatic.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Application.h"

#include <SDL.h>

namespace Corvane::Engine {
namespace {

/// The loudest that the output gets; a pile of sounds is turned down to this instead of clipping.
constexpr float Ceiling = 0.98f;
/// The share of its lost gain that the limiter takes back in one frame: most of it in a quarter of a second.
constexpr float LimiterRecovery = 0.0002f;

}

AudioOutput::AudioOutput() {
    FrameLoop::Add(Phase::End, {this, &AudioOutput::EndFrame});
    Application::PauseChanged().Subscribe({this, &AudioOutput::SetSuspended});
    // The application may already be paused when this is made, and no change would tell of that.
    suspended = Application::IsPaused();
    if (!Time::IsFixed()) OpenDevice();
}

AudioOutput::~AudioOutput() {
    if (!device) return;
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioOutput& AudioOutput::Get() {
    return Singleton<AudioOutput>();
}

void AudioOutput::OpenDevice() {
    SDL_AudioSpec wanted{.freq = AudioRate, .format = AUDIO_F32SYS, .channels = 2, .samples = 512, .userdata = this};
    wanted.callback = [](void* self, Uint8* stream, int bytes) {
        static_cast<AudioOutput*>(self)->Mix({reinterpret_cast<Vector2*>(stream), bytes / sizeof(Vector2)});
    };
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (started) device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    // SDL opens a device paused, so the callback starts only here.
    if (device) return SDL_PauseAudioDevice(device, 0);
    Log::Info("No sound device ({}); playing silently", SDL_GetError());
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double AudioOutput::Now() const {
    const auto lock = Lock();
    return double(clock) / AudioRate;
}

void AudioOutput::SetSuspended(bool value) {
    const auto lock = Lock();
    suspended = value;
}

void AudioOutput::Add(std::shared_ptr<Voice> voice) {
    const auto lock = Lock();
    voices.push_back(std::move(voice));
}

void AudioOutput::EndFrame() {
    const auto lock = Lock();
    if (!device && !suspended) {
        silentSeconds += Time::UnscaledDelta();
        // Rounds the total time and not each step, so that errors don't add up: at 144 frames a
        // second a step is 306.25 audio frames, and four steps make exactly 1225.
        const int64_t frames = std::llround(silentSeconds * AudioRate) - clock;
        if (recording) {
            recording->resize(recording->size() + frames);
            // `Mix` moves the clock itself and takes the lock again, which the recursive mutex
            // allows.
            Mix(std::span(*recording).last(frames));
        } else {
            for (const auto& voice : voices) voice->Skip(frames, clock);
            clock += frames;
        }
    }
    // Here and not in Mix, so that the audio thread never frees a waveform.
    std::erase_if(voices, [](const auto& voice) { return voice->finished; });
}

void AudioOutput::Mix(std::span<Vector2> output) {
    // Comes before the check for suspension, because SDL plays whatever the callback leaves in the
    // buffer.
    std::ranges::fill(output, Vector2(0));
    const auto lock = Lock();
    if (suspended) return;
    for (const auto& voice : voices) voice->Mix(output, clock);
    clock += std::ssize(output);
    for (Vector2& frame : output) {
        const float peak = std::max(std::abs(frame.x), std::abs(frame.y));
        limiterGain += (1 - limiterGain) * LimiterRecovery;
        // The gain drops at once and recovers slowly: a peak of 1.96 sets it to 0.5. Both sides
        // share it, so the balance stays.
        if (peak * limiterGain > Ceiling) limiterGain = Ceiling / peak;
        frame *= limiterGain;
    }
}

}
