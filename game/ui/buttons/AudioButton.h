/*
 * Declares the component that gives a button its sounds, and answers the simple events inline. The
 * held loop is the only sound with a lifetime to manage: every path that ends it goes through
 * StopHeldLoop.
 */
#pragma once

#include "engine/ui/controls/Button.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

/// The sounds of a button. Any of them may be empty.
class AudioButton final : public Component,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public ISubmitHandler,
                          public IPointerEnterHandler,
                          public IPointerExitHandler,
                          public ISelectHandler,
                          public IDeselectHandler {
public:
    static void Reflect(TypeBuilder<AudioButton>& type);

    // Does nothing while muted or when the sound has no key, so callers need not check either.
    void PlaySound(const AudioPlayableOneShot& sound) const;
    /// For the button's animations to call.
    void OnShow() { PlaySound(show); }
    void OnHide() { PlaySound(hide); }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnSubmit(const UiEventData& event) override;
    void OnPointerEnter(const PointerEventData&) override { PlaySound(enter); }
    void OnPointerExit(const PointerEventData&) override { PlaySound(exit); }
    void OnSelect(const UiEventData&) override { PlaySound(selected); }
    void OnDeselect(const UiEventData&) override { PlaySound(deselected); }

    // Keeps new sounds from starting. It does not stop a loop that is already playing.
    bool muted = false;

private:
    void OnCreate() override;
    // A button disabled while held may get no pointer up, which would leave the loop running.
    void OnDisable() override { StopHeldLoop(); }
    // The member is cleared as it is read, so a release followed by a disable passes the player on
    // only once; the second call passes null.
    void StopHeldLoop() { AudioPlayerExtensions::Stop(std::exchange(heldLoopPlayer, nullptr)); }

    // When false, the component mutes and removes itself in OnCreate.
    bool enableAudioOnButton = true;
    Ref<Button> button;
    AudioPlayableOneShot pressed, pressedDisabled, released, delayedReleased;
    AudioPlayable heldLoop;
    AudioPlayableOneShot enter, exit, selected, deselected, show, hide;
    // Set only while the loop is held, so it also serves as the sign that one is running.
    std::shared_ptr<AudioPlayer> heldLoopPlayer;
};

}
