/*
 * Computes tones sample by sample. Oscillate makes the raw wave, from sine partials or filtered
 * noise, at an even strength. Synthesise then shapes it with Envelope, while SynthesiseLoop first
 * adjusts the rates to the loop and afterwards crossfades its ends; both bring the peak to 1.
 * AddRoom stands apart and works on a finished mono mix.
 */
#include "tools/bake/sounds/Synthesis.h"

#include "engine/core/Random.h"

namespace Corvane::Bake {
namespace {

using namespace Engine;

constexpr double Tau = 2 * std::numbers::pi;
// Must stay below half of AudioRate: partials above that would alias, and the tangent in
// Filter::Pass would blow up.
constexpr float HighestPitch = 15000;

struct Partial {
    /// Its pitch over the tone's, its strength, and how much sooner than the tone it dies away.
    float ratio, strength, damping;
};

// Ratios must rise within each list, because Oscillate stops at the first partial that is too
// high.
std::vector<Partial> PartialsOf(Timbre timbre) {
    std::vector<Partial> partials;
    switch (timbre) {
    case Timbre::Bell: return {{1, 1, 0}, {2, 0.3f, 2}, {2.76f, 0.28f, 4}, {5.4f, 0.12f, 9}};
    case Timbre::Wood: return {{1, 1, 0}, {2.57f, 0.4f, 7}, {4.1f, 0.25f, 14}, {6.3f, 0.1f, 24}};
    case Timbre::Metal:
        return {{1, 1, 1},        {1.02f, 0.4f, 0},  {1.59f, 0.7f, 1}, {2.14f, 0.6f, 2},
                {2.92f, 0.5f, 3}, {4.15f, 0.35f, 5}, {5.63f, 0.2f, 8}};
    case Timbre::Triangle:
        // Odd harmonics fall with the square and alternate in sign: 1, -1/9, 1/25.
        for (float n = 1; n < 12; n += 2) partials.push_back({n, (int(n) % 4 == 1 ? 1 : -1) / (n * n), 0});
        return partials;
    case Timbre::Square:
    case Timbre::Saw:
        for (float n = 1; n < 24; n += timbre == Timbre::Saw ? 1 : 2) partials.push_back({n, 1 / n, 0});
        return partials;
    default: return {{1, 1, 0}};
    }
}

/// A two-pole filter that stays stable while its frequency moves.
class Filter {
public:
    struct Output {
        float low, band;
    };

    // `first` and `second` carry the filter's state from sample to sample, so each signal needs
    // its own Filter, fed in order. Less damping gives a narrower band.
    Output Pass(float input, float hertz, float damping) {
        const float g = std::tan(Pi * std::min(hertz, HighestPitch) / AudioRate);
        const float band = (first + g * (input - second)) / (1 + g * (g + damping)), low = second + g * band;
        first = 2 * band - first;
        second = 2 * low - second;
        return {low, band};
    }

private:
    float first = 0, second = 0;
};

// Glides by ratio, so that equal times make equal musical steps: halfway from 200 to 800 is 400.
// With three pitches, a fraction of 0.75 is place 1.5, midway between the second and third. Past
// the end, as in a loop's overlap, the last pitch holds.
float PitchAt(const Tone& tone, float fraction) {
    const float place = Clamp01(fraction) * (tone.pitches.size() - 1);
    const auto index = static_cast<size_t>(place);
    const float from = tone.pitches[index], to = tone.pitches[std::min(index + 1, tone.pitches.size() - 1)];
    return from * std::pow(to / from, place - index);
}

float Envelope(const Tone& tone, float time) {
    if (time < tone.attack) return SmoothStep(0, 1, time / tone.attack);
    // Runs from 0 to 1 over the dying part. Even when the hold would last to the end, it starts 5
    // ms before that, so the sound does not stop with a click.
    const float dying = InverseLerp(std::min(tone.attack + tone.hold, tone.length - 0.005f), tone.length, time);
    // The exponential alone would stop at 5%; the second factor brings it to exactly 0.
    return std::exp(-3 * dying) * (1 - dying * dying);
}

/// The tone at an even strength, for `seconds`.
Recording Oscillate(const Tone& tone, float pitchFactor, float seconds, uint64_t seed) {
    const std::vector<Partial> partials = PartialsOf(tone.timbre);
    // The damping for a band of `width` octaves, 0.3466 being half of ln 2: one octave gives
    // 0.707.
    const float damping = 2 * std::sinh(0.3466f * tone.width);
    Random random(seed);
    Filter bands[2], muffler;
    // Added up step by step, so that the wave does not jump when the pitch moves. It is not
    // wrapped at a full turn, since partials with ratios such as 2.76 would jump there.
    double phase = 0;
    Recording recording{1, std::vector<float>(FramesIn(seconds))};
    for (size_t i = 0; i < recording.samples.size(); ++i) {
        const float time = float(i) / AudioRate, fraction = time / tone.length;
        const float wobble = tone.vibratoSemitones / 12 * float(std::sin(Tau * tone.vibratoRate * time));
        const float hertz = PitchAt(tone, fraction) * pitchFactor * std::exp2(wobble);
        float sample = 0;
        if (tone.timbre == Timbre::Noise) {
            // A band of fixed octaves takes in more noise the higher it lies; the root evens out
            // the power as the pitch glides.
            sample = random.Range(-1.0f, 1.0f) / std::sqrt(hertz);
            for (Filter& filter : bands) sample = filter.Pass(sample, hertz, damping).band;
        } else {
            for (const Partial& partial : partials) {
                if (hertz * partial.ratio > HighestPitch) break;
                sample +=
                    partial.strength * std::exp(-partial.damping * fraction) * float(std::sin(phase * partial.ratio));
            }
            phase += Tau * hertz / AudioRate;
        }
        if (tone.lowpass > 0) sample = muffler.Pass(sample, tone.lowpass, 1.4f).low;
        // Swings between 1 and 1 - depth, starting from full strength.
        recording.samples[i] =
            sample * (1 - tone.tremoloDepth * float(0.5 - 0.5 * std::cos(Tau * tone.tremoloRate * time)));
    }
    return recording;
}

Recording Normalised(Recording recording) {
    if (const float peak = recording.Peak(); peak > 0) recording.Scale(1 / peak);
    return recording;
}

}

Recording Synthesise(const Tone& tone, float pitchFactor, uint64_t seed) {
    Recording recording = Oscillate(tone, pitchFactor, tone.length, seed);
    for (size_t i = 0; i < recording.samples.size(); ++i) recording.samples[i] *= Envelope(tone, float(i) / AudioRate);
    return Normalised(std::move(recording));
}

Recording SynthesiseLoop(Tone tone, uint64_t seed) {
    // Whole numbers of cycles meet themselves at the seam, and a crossfade covers the rest.
    const auto wholeCycles = [&](float& rate) { rate = std::max(std::round(rate * tone.length), 1.0f) / tone.length; };
    for (float& pitch : tone.pitches) wholeCycles(pitch);
    wholeCycles(tone.vibratoRate);
    wholeCycles(tone.tremoloRate);
    const float overlap = std::min(0.08f, tone.length / 2);
    Recording recording = Oscillate(tone, 1, tone.length + overlap, seed);
    const size_t length = FramesIn(tone.length), fade = recording.Frames() - length;
    // Unrelated noises add in power, matching waves in amplitude.
    const float power = tone.timbre == Timbre::Noise ? 0.5f : 1;
    // The overrun fades out while the start fades in, and FoldInto lays one over the other. The
    // sample after the loop's last is thus the overrun's first, at full weight. Midway both gains
    // are 0.5, or 0.71 for noise.
    for (size_t i = 0; i < fade; ++i) {
        recording.samples[i] *= std::pow(float(i) / fade, power);
        recording.samples[length + i] *= std::pow(1 - float(i) / fade, power);
    }
    recording.FoldInto(length);
    return Normalised(std::move(recording));
}

void AddRoom(Recording& recording, float amount) {
    if (amount <= 0) return;
    // Gives the echoes time to ring out after the sound.
    recording.samples.resize(recording.samples.size() + FramesIn(0.7));
    const size_t length = recording.samples.size();
    Recording echoes{1, std::vector<float>(length)};
    // Delays in samples. They share no factor, so the four trains of echoes seldom coincide.
    for (size_t delay : {1031, 1277, 1493, 1723}) {
        Recording wall = recording;
        float dulled = 0;
        for (size_t i = delay; i < length; ++i) {
            // A running average that takes off some treble. It feeds back into `wall`, so each
            // echo returns duller and weaker than the last.
            dulled += (wall.samples[i - delay] - dulled) * 0.6f;
            wall.samples[i] += dulled * 0.72f;
            echoes.samples[i] += dulled / 4;
        }
    }
    // All-pass stages smear the separate echoes into a wash.
    for (size_t delay : {347, 113}) {
        // The loop overwrites `echoes` but still needs the unchanged input from `delay` samples
        // back.
        const std::vector<float> input = echoes.samples;
        for (size_t i = delay; i < length; ++i) {
            echoes.samples[i] = input[i - delay] + 0.6f * (echoes.samples[i - delay] - input[i]);
        }
    }
    recording.Add(echoes, 0, amount);
}

}
