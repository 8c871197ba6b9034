#pragma once

#include "engine/audio/Waveform.h"
#include "engine/core/math/Vector.h"

namespace Corvane::Engine {

/// One waveform being played. Shared with the audio thread: touch it only under `AudioOutput::Lock`.
struct Voice {
    std::shared_ptr<Waveform> waveform;
    /// In frames of the waveform.
    double position = 0;
    /// Negative plays backwards.
    float pitch = 1;
    bool loop = false;
    /// Left and right. A change is spread over a few milliseconds, since a step would click.
    Vector2 gain{1};
    /// The frame of the output at which it begins.
    int64_t startFrame = 0;
    bool paused = false;
    /// It was stopped, and is fading out.
    bool released = false;
    bool finished = false;

    /// Adds itself to stereo frames that begin at `clock`.
    void Mix(std::span<Vector2> output, int64_t clock);
    /// Moves on as `Mix` would, without the work.
    void Skip(int64_t frames, int64_t clock);

private:
    /// False when it has run off an end.
    bool WrapPosition();

    Vector2 currentGain{0};
    bool sounded = false;
};

}
