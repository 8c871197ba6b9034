#pragma once

#include "engine/assets/Asset.h"
#include "engine/audio/Waveform.h"

namespace Corvane::Engine {

/// A sound effect or a piece of music.
class AudioClip : public Asset {
public:
    static void Reflect(TypeBuilder<AudioClip>& type);

    AudioClip() = default;
    explicit AudioClip(std::shared_ptr<Waveform> waveform) : waveform(std::move(waveform)) {}

    /// In seconds.
    float Length() const { return waveform ? float(waveform->Frames()) / AudioRate : 0; }
    const std::shared_ptr<Waveform>& GetWaveform() const { return waveform; }

private:
    void ReadPayload(std::string bytes) override;

    /// Whether the payload is Ogg Vorbis rather than mono 16-bit samples.
    bool compressed = false;
    std::shared_ptr<Waveform> waveform;
};

}
