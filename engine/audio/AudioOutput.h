#pragma once

#include "engine/audio/Voice.h"
#include "engine/core/Object.h"

#include <mutex>
#include <optional>

namespace Corvane::Engine {

/// Mixes the voices into the sound device. Without one, or on a fixed clock, it is silent and the frame loop moves the
/// voices on instead, so that sounds still take their time.
class AudioOutput : public Object {
public:
    /// Use `Get`.
    AudioOutput();
    ~AudioOutput() override;
    static AudioOutput& Get();

    /// The audio clock in seconds. It ignores the time scale.
    double Now() const;
    bool HasDevice() const { return device != 0; }

    /// Starts keeping all that would be heard. Only without a device.
    void StartRecording() { recording.emplace(); }
    /// The stereo frames recorded since the last call.
    std::vector<Vector2> TakeRecording() { return std::exchange(recording.value(), {}); }

    /// Guards every `Voice` that has been added.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(mutex); }
    /// Plays the voice until it has finished.
    void Add(std::shared_ptr<Voice> voice);

private:
    void OpenDevice();
    /// Holds everything, the clock included, while the application is in the background.
    void SetSuspended(bool value);
    void EndFrame();
    void Mix(std::span<Vector2> output);

    mutable std::recursive_mutex mutex;
    std::vector<std::shared_ptr<Voice>> voices;
    int64_t clock = 0;
    double silentSeconds = 0;
    float limiterGain = 1;
    bool suspended = false;
    uint32_t device = 0;
    std::optional<std::vector<Vector2>> recording;
};

}
