/*
 * Declares a component whose loop runs from press until release or disable, while its update
 * measures the slider.
 */
#pragma once

#include "engine/ui/controls/Slider.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

/// Plays a loop while a slider is held, with the handle's speed as its `Velocity`.
class AudioSlider final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void Reflect(TypeBuilder<AudioSlider>& type);

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData&) override { StopHeldLoop(); }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override { StopHeldLoop(); }
    // Clears the member first, so the next press can start a new loop.
    void StopHeldLoop() { AudioPlayerExtensions::Stop(std::exchange(heldLoopPlayer, nullptr)); }

    bool enableAudioOnSlider = true;
    Ref<Slider> slider;
    AudioPlayable heldLoop;
    std::shared_ptr<AudioPlayer> heldLoopPlayer;
    // The value at the last measured frame, from which the next speed is taken.
    float previousSliderValue = 0;
};

}
