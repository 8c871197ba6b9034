/*
 * Plays a button's sounds in answer to pointer and submit events. One-shots go through PlaySound,
 * which checks for muting and an empty key, while the held loop is started on press and kept in
 * heldLoopPlayer until it is stopped.
 */
#include "game/ui/buttons/AudioButton.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void AudioButton::Reflect(TypeBuilder<AudioButton>& type) {
    type.Base<Component>().Field("enableAudioOnButton", &AudioButton::enableAudioOnButton);
    type.Field("button", &AudioButton::button).Field("pressed", &AudioButton::pressed);
    type.Field("pressedDisabled", &AudioButton::pressedDisabled).Field("released", &AudioButton::released);
    type.Field("delayedReleased", &AudioButton::delayedReleased).Field("heldLoop", &AudioButton::heldLoop);
    type.Field("enter", &AudioButton::enter).Field("exit", &AudioButton::exit);
    type.Field("selected", &AudioButton::selected).Field("deselected", &AudioButton::deselected);
    type.Field("show", &AudioButton::show).Field("hide", &AudioButton::hide).Field("muted", &AudioButton::muted);
    type.Method("OnShow", &AudioButton::OnShow).Method("OnHide", &AudioButton::OnHide);
}

void AudioButton::OnCreate() {
    if (enableAudioOnButton) return;
    // Silences any event that still reaches this component after the request to destroy it.
    muted = true;
    Destroy(this);
}

void AudioButton::PlaySound(const AudioPlayableOneShot& sound) const {
    if (!muted && sound.audioPlayableKey) sound.Play(Owner());
}

void AudioButton::OnPointerDown(const PointerEventData&) {
    PlaySound(!button || button->interactable ? pressed : pressedDisabled);
    // An existing player means that the loop is already running, so a second press does not start
    // another one over it.
    if (!muted && !heldLoopPlayer && heldLoop.audioPlayableKey) heldLoopPlayer = heldLoop.Play(Owner());
}

void AudioButton::OnPointerUp(const PointerEventData&) {
    PlaySound(released);
    StopHeldLoop();
}

// A submit has no separate release, so the press and its follow-up sound are both played here, and
// the held loop is not started.
void AudioButton::OnSubmit(const UiEventData&) {
    PlaySound(pressed);
    PlaySound(delayedReleased);
}

}
