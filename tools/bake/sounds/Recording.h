#pragma once

#include "engine/audio/Waveform.h"

namespace Corvane::Bake {

/// Sound while it is being made.
struct Recording {
    int channels = 1;
    /// Interleaved; full scale is 1.
    std::vector<float> samples;

    size_t Frames() const { return samples.size() / channels; }
    float Peak() const;
    /// The root mean square of the loudest stretch of this many seconds: roughly how loud it seems.
    float Loudness(float seconds) const;

    /// Mixes in a recording with as many channels, growing as needed.
    void Add(const Recording& other, size_t atFrame, float gain);
    void Scale(float gain);
    /// Cuts it to `frames` and mixes what rang on beyond into the start, so that it loops without a seam.
    void FoldInto(size_t frames);
    /// Drops the inaudible end and fades out what is left.
    void TrimTail();

    std::vector<int16_t> ToPcm() const;
    std::vector<uint8_t> ToOggVorbis() const;
};

size_t FramesIn(double seconds);

}
