/*
 * Turns a clip's payload into a waveform, either handing it on compressed or unpacking its raw
 * samples.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/reflection/TypeBuilder.h"

namespace Corvane::Engine {

void AudioClip::Reflect(TypeBuilder<AudioClip>& type) {
    type.Base<Asset>().Field("compressed", &AudioClip::compressed);
}

void AudioClip::ReadPayload(std::string bytes) {
    if (compressed) {
        waveform = std::make_shared<Waveform>(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        return;
    }
    std::vector<int16_t> samples(bytes.size() / 2);
    // The low byte comes first, whatever the machine: 0x00 0x80 gives -32768. An odd last byte is
    // ignored.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
    waveform = std::make_shared<Waveform>(std::move(samples), 1);
}

}
