/*
 * Starts the held loop on press and feeds it the slider's speed every frame.
 */
#include "game/ui/buttons/AudioSlider.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "presentation/audio/data/AudioPlayableModifier.h"

namespace Corvane::Project {

void AudioSlider::Reflect(TypeBuilder<AudioSlider>& type) {
    type.Base<Component>().Field("enableAudioOnSlider", &AudioSlider::enableAudioOnSlider);
    type.Field("slider", &AudioSlider::slider).Field("heldLoop", &AudioSlider::heldLoop);
}

void AudioSlider::OnCreate() {
    if (!enableAudioOnSlider) Destroy(this);
    if (slider) previousSliderValue = slider->GetValue();
}

void AudioSlider::OnPointerDown(const PointerEventData&) {
    if (enableAudioOnSlider && !heldLoopPlayer && heldLoop.audioPlayableKey) heldLoopPlayer = heldLoop.Play(Owner());
}

void AudioSlider::OnUpdate() {
    // With no time passed there is nothing to divide by, and the old value is kept so that the
    // movement counts in the next frame.
    if (!slider || Time::UnscaledDelta() <= 0) return;
    const float value = slider->GetValue();
    // A move from 0.5 to 0.7 in 0.02 seconds gives 10 per second. The value is tracked without a
    // loop too, so a press does not start with a stale jump.
    const float speed = std::abs(value - std::exchange(previousSliderValue, value)) / Time::UnscaledDelta();
    if (heldLoopPlayer) heldLoopPlayer->SetModifier(AudioPlayableModifier::Velocity(), speed);
}

}
