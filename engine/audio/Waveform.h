#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Corvane::Engine {

/// Frames a second, of every clip and of the output.
inline constexpr int AudioRate = 44100;

/// The samples of a clip. Compressed ones are decoded as playback reaches them, so starting a tune costs no frame.
class Waveform {
public:
    /// Interleaved samples of one or two channels.
    Waveform(std::vector<int16_t> samples, int channels);
    /// An Ogg Vorbis file. Throws if it is not one.
    explicit Waveform(std::vector<uint8_t> oggVorbis);
    ~Waveform();

    int Channels() const { return channels; }
    int64_t Frames() const { return frames; }

    /// The interleaved samples of at least the first `frameCount` frames. For one thread at a time.
    std::span<const int16_t> Decode(int64_t frameCount);

private:
    struct Decoder;

    int channels = 1;
    int64_t frames = 0;
    std::vector<int16_t> samples;
    std::unique_ptr<Decoder> decoder;
};

}
