/*
 * Declares a pause window that holds no game logic: private handlers receive the controls' signals
 * and dispatch public events with the same values. The controls are known only by forward
 * declaration, so code that calls into them belongs in the source file, which includes their
 * headers.
 */
#pragma once

#include "framework/ui/windows/Window.h"

namespace Corvane::Project {

class PrettyButton;
class SimpleSlider;

/// Reports what the player wants while paused. Its opener acts on that, and closes it.
class PauseWindow final : public WindowLoadable, public IOnWindowInitialized, public IOnWindowShow {
public:
    static void Reflect(TypeBuilder<PauseWindow>& type);

    SafeEvent<> ResumeClicked, RestartClicked, QuitClicked;
    SafeEvent<float> MusicValueSlideEvent, MusicValueReleasedEvent, SoundValueSlideEvent, SoundValueReleasedEvent;

private:
    void OnWindowInitialized(Ref<Window> window) override;
    void OnWindowShow(const AnyObject& context) override;

    // Closes nothing itself. It only announces the wish to resume, so the window stays open until
    // a listener reacts.
    void ClosePauseWindow() { ResumeClicked.Dispatch(); }
    void OnRestartButtonClick() { RestartClicked.Dispatch(); }
    void OnQuitButtonClick() { QuitClicked.Dispatch(); }
    void OnMusicValueSlide(float value) { MusicValueSlideEvent.Dispatch(value); }
    void OnMusicValueReleased(float value) { MusicValueReleasedEvent.Dispatch(value); }
    void OnSoundValueSlide(float value) { SoundValueSlideEvent.Dispatch(value); }
    void OnSoundValueReleased(float value) { SoundValueReleasedEvent.Dispatch(value); }

    Ref<PrettyButton> resumeButton, closeButton, restartButton, quitButton;
    Ref<SimpleSlider> musicSlider, soundSlider;
};

}
