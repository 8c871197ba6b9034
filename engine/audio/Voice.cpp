/*
 * Resamples a waveform into the output at any pitch, blending neighbouring frames and gliding the
 * gain towards its target. A stopped voice is finished once its glide reaches silence or it runs
 * off the clip. Skipping moves the position by the same distance but ends a stopped voice at once.
 */
#include "engine/audio/Voice.h"

namespace Corvane::Engine {
namespace {

/// The share of the way to its target that the gain goes in one frame: most of the way in 5 ms.
constexpr float GainGlide = 0.012f;
constexpr float Inaudible = 1e-4f;

}

bool Voice::WrapPosition() {
    const auto length = static_cast<double>(waveform->Frames());
    if (position >= 0 && position < length) return true;
    finished = !loop || length == 0;
    // Works for both ends: with 100 frames, 103.5 becomes 3.5 and -1 becomes 99.
    position = finished ? 0 : position - std::floor(position / length) * length;
    // A tiny negative position can round up to the length itself.
    if (position >= length) position = 0;
    return !finished;
}

void Voice::Mix(std::span<Vector2> output, int64_t clock) {
    // A voice due at 1000 in a block from 900 leaves the first 100 frames alone.
    const int64_t count = std::ssize(output), first = std::max<int64_t>(startFrame - clock, 0);
    if (finished || first >= count || !WrapPosition()) return;
    const Vector2 target = paused || released ? Vector2(0) : gain;
    // A clip's own attack must come through as it is, so only a start in the middle glides in.
    if (!std::exchange(sounded, true) && position == 0) currentGain = target;

    const int64_t length = waveform->Frames();
    const int channels = waveform->Channels();
    // Backwards may need the clip's end at once. Forwards needs the last position reached and the
    // frame after it, for blending.
    const auto samples = waveform->Decode(pitch < 0 ? length : static_cast<int64_t>(position + pitch * count) + 2);
    const auto frameAt = [&](int64_t frame) {
        if (frame == length && !loop) return Vector2(0);
        // A mono clip reads the same sample for both sides.
        const size_t index = (frame == length ? 0 : frame) * channels;
        return Vector2(samples[index], samples[index + channels - 1]) / 32768.0f;
    };
    for (int64_t i = first; i < count; ++i) {
        currentGain += (target - currentGain) * GainGlide;
        if (LengthSquared(target - currentGain) < Inaudible * Inaudible) {
            currentGain = target;
            finished = released;
            // A pause returns before the position moves, so playback resumes from there.
            if (paused || released) return;
        }
        const auto frame = static_cast<int64_t>(position);
        output[i] += glm::mix(frameAt(frame), frameAt(frame + 1), float(position - frame)) * currentGain;
        position += pitch;
        if (!WrapPosition()) return;
    }
}

void Voice::Skip(int64_t frames, int64_t clock) {
    finished = finished || released;
    if (finished || paused) return;
    position += double(pitch) * (frames - std::clamp<int64_t>(startFrame - clock, 0, frames));
    WrapPosition();
}

}
