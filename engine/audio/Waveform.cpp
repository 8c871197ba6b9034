/*
 * Holds a clip's samples, given whole or decoded step by step from an Ogg Vorbis file in memory.
 * The decoder hands vorbisfile its bytes through callbacks that act like a file. Decoded samples
 * are kept, so each request only adds what is still lacking.
 */
#include "engine/audio/Waveform.h"

#include "engine/core/Error.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <bit>
#include <cstring>

namespace Corvane::Engine {

struct Waveform::Decoder {
    std::vector<uint8_t> bytes;
    size_t offset = 0;
    OggVorbis_File file{};

    ~Decoder() { ov_clear(&file); }

    static size_t Read(void* into, size_t size, size_t count, void* source) {
        Decoder& self = *static_cast<Decoder*>(source);
        // Counts whole items, as `fread` does: 10 bytes left at a size of 4 give 2 items.
        count = std::min(count, (self.bytes.size() - self.offset) / size);
        std::copy_n(self.bytes.begin() + self.offset, count * size, static_cast<uint8_t*>(into));
        self.offset += count * size;
        return count;
    }
    static int Seek(void* source, ogg_int64_t distance, int from) {
        Decoder& self = *static_cast<Decoder*>(source);
        const int64_t target = distance + (from == SEEK_SET ? 0 : from == SEEK_CUR ? self.offset : self.bytes.size());
        // The very end is a valid target, since vorbisfile seeks there to learn the length.
        if (target < 0 || target > std::ssize(self.bytes)) return -1;
        self.offset = target;
        return 0;
    }
    static long Tell(void* source) { return static_cast<long>(static_cast<Decoder*>(source)->offset); }
};

Waveform::Waveform(std::vector<int16_t> interleaved, int channels)
    : channels(channels), samples(std::move(interleaved)) {
    if (channels < 1 || channels > 2) throw ArgumentError("A clip has one or two channels, not {}", channels);
    // Half a stereo frame at the end isn't counted.
    frames = std::ssize(samples) / channels;
}

Waveform::Waveform(std::vector<uint8_t> oggVorbis) : decoder(std::make_unique<Decoder>()) {
    // The bytes must be in place first, because opening already reads the headers.
    decoder->bytes = std::move(oggVorbis);
    // There is no close callback, as the bytes belong to the decoder and go with it.
    const ov_callbacks callbacks{Decoder::Read, Decoder::Seek, nullptr, Decoder::Tell};
    if (ov_open_callbacks(decoder.get(), &decoder->file, nullptr, 0, callbacks) != 0) {
        throw ArgumentError("The clip is not an Ogg Vorbis stream");
    }
    channels = ov_info(&decoder->file, -1)->channels;
    // The total is negative when vorbisfile can't tell it, which the check below turns away.
    frames = ov_pcm_total(&decoder->file, -1);
    constexpr int64_t LongestClip = int64_t(AudioRate) * 60 * 20;
    if (channels > 2 || frames < 0 || frames > LongestClip) throw ArgumentError("The clip's format is not supported");
}

Waveform::~Waveform() = default;

std::span<const int16_t> Waveform::Decode(int64_t frameCount) {
    // Requests past the end are cut to the clip's length, so callers may ask for too much.
    const size_t total = frames * channels, wanted = std::min(frameCount, frames) * channels;
    // Room for the whole clip is made at once, so that later blocks don't move the samples already
    // there.
    if (samples.size() < wanted) samples.reserve(total);
    // Uncompressed samples are complete from the start, so this never runs for them, and they have
    // no decoder.
    while (samples.size() < wanted) {
        int16_t block[4096];
        // Asks for signed 16-bit samples in the machine's own byte order.
        const long bytes = ov_read(&decoder->file, reinterpret_cast<char*>(block), sizeof(block),
                                   std::endian::native == std::endian::big, 2, 1, nullptr);
        // What cannot be read plays as silence.
        if (bytes <= 0) samples.resize(total);
        if (bytes > 0) samples.insert(samples.end(), block, block + bytes / 2);
    }
    return samples;
}

}
