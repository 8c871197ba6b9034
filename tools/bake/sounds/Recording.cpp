/*
 * Measures, mixes and encodes sound held as interleaved float samples. Values may pass full scale
 * while layers are added up; ToPcm clamps them when it makes 16-bit numbers. Lengths come in as
 * seconds or frames and are multiplied by `channels` before they index `samples`, so a cut or
 * shift keeps the channels in step.
 */
#include "tools/bake/sounds/Recording.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Corvane::Bake {

// Negative times count as 0, so a sound whose random shift puts it before the start lands on frame
// 0 rather than at a huge unsigned offset.
size_t FramesIn(double seconds) {
    return static_cast<size_t>(std::llround(std::max(seconds, 0.0) * Engine::AudioRate));
}

float Recording::Peak() const {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// Keeps a running sum of squares: each sample adds its own, and the one leaving the window takes
// its own away. The divisor is the whole window even if the sound is shorter, so 0.05 s at a
// steady 0.4, measured over 0.1 s, gives 0.28. The window must hold at least one sample.
float Recording::Loudness(float seconds) const {
    const size_t window = FramesIn(seconds) * channels;
    double energy = 0, most = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        energy += samples[i] * samples[i] - (i >= window ? samples[i - window] * samples[i - window] : 0);
        most = std::max(most, energy);
    }
    return static_cast<float>(std::sqrt(most / window));
}

void Recording::Add(const Recording& other, size_t atFrame, float gain) {
    const size_t offset = atFrame * channels;
    samples.resize(std::max(samples.size(), offset + other.samples.size()));
    for (size_t i = 0; i < other.samples.size(); ++i) samples[offset + i] += other.samples[i] * gain;
}

void Recording::Scale(float gain) {
    for (float& sample : samples) sample *= gain;
}

void Recording::FoldInto(size_t frames) {
    const size_t length = frames * channels;
    // A tail longer than the loop goes round more than once: with a length of 100, sample 250
    // lands on 50. `length` must not be 0 if there are samples.
    for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

void Recording::TrimTail() {
    // About 48 dB below the peak. In a silent recording nothing exceeds the threshold of 0, so it
    // ends up empty.
    const float threshold = Peak() * 0.004f;
    const auto last = std::find_if(samples.rbegin(), samples.rend(), [&](float s) { return std::abs(s) > threshold; });
    // Rounds up to whole frames: in stereo, 5 samples up to the last audible one become 6.
    samples.resize((samples.rend() - last + channels - 1) / channels * channels);
    const size_t fade = std::min(samples.size() / 4, FramesIn(0.01) * channels);
    for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= float(i) / fade;
}

std::vector<int16_t> Recording::ToPcm() const {
    std::vector<int16_t> pcm;
    for (float sample : samples)
        pcm.push_back(static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767)));
    return pcm;
}

std::vector<uint8_t> Recording::ToOggVorbis() const {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, Engine::AudioRate, 0.4f) != 0) {
        throw std::runtime_error("the Vorbis encoder would not start");
    }
    vorbis_dsp_state encoder;
    vorbis_block block;
    vorbis_comment comment;
    ogg_stream_state stream;
    vorbis_analysis_init(&encoder, &info);
    vorbis_block_init(&encoder, &block);
    vorbis_comment_init(&comment);
    ogg_stream_init(&stream, 1);

    std::vector<uint8_t> file;
    // `nextPage` is ogg_stream_pageout, which waits until a page is full enough, or
    // ogg_stream_flush, which forces out what is there.
    const auto writePages = [&](auto nextPage) {
        for (ogg_page page; nextPage(&stream, &page);) {
            file.insert(file.end(), page.header, page.header + page.header_len);
            file.insert(file.end(), page.body, page.body + page.body_len);
        }
    };
    ogg_packet headers[3];
    vorbis_analysis_headerout(&encoder, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
    // Vorbis wants the audio to begin on a fresh page, so the headers are flushed out first.
    writePages(ogg_stream_flush);

    // The last round writes no frames, which tells the encoder that the sound is over.
    for (size_t done = 0, count = 1; count > 0; done += count) {
        count = std::min<size_t>(4096, Frames() - done);
        float** buffer = vorbis_analysis_buffer(&encoder, 4096);
        // The encoder takes each channel apart: in stereo, sample 5 is frame 2 of channel 1.
        for (size_t i = 0; i < count * channels; ++i) buffer[i % channels][i / channels] = samples[done * channels + i];
        vorbis_analysis_wrote(&encoder, static_cast<int>(count));
        while (vorbis_analysis_blockout(&encoder, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            for (ogg_packet packet; vorbis_bitrate_flushpacket(&encoder, &packet);)
                ogg_stream_packetin(&stream, &packet);
            writePages(ogg_stream_pageout);
        }
    }
    writePages(ogg_stream_flush);

    ogg_stream_clear(&stream);
    vorbis_comment_clear(&comment);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&encoder);
    // The info goes last, since the encoder's state refers to it.
    vorbis_info_clear(&info);
    return file;
}

}
