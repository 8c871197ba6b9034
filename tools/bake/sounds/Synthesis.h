#pragma once

#include "tools/bake/sounds/Recording.h"

namespace Corvane::Bake {

enum class Timbre { Sine, Triangle, Square, Saw, Noise, Bell, Wood, Metal };

/// One simple sound, of which effects are layered.
struct Tone {
    Timbre timbre = Timbre::Sine;
    /// Hertz; it glides through these, evenly over its length. For noise, the middle of the band.
    std::vector<float> pitches{440};
    float length = 0.15f;
    /// Seconds of swelling, then seconds at full strength; the rest of its length it dies away.
    float attack = 0.004f, hold = 0;
    /// The width of noise's band, in octaves.
    float width = 1.2f;
    /// Hertz above which it is muffled; 0 for none.
    float lowpass = 0;
    float vibratoRate = 0, vibratoSemitones = 0;
    float tremoloRate = 0, tremoloDepth = 0;
};

/// A mono recording of the tone at `pitchFactor` times its pitch, with a peak of 1.
Recording Synthesise(const Tone& tone, float pitchFactor, uint64_t seed);

/// The tone held for its whole length, such that its end runs into its start without a seam.
Recording SynthesiseLoop(Tone tone, uint64_t seed);

/// Adds the echoes of a small room to a mono recording; `amount` is 0..1.
void AddRoom(Recording& recording, float amount);

}
