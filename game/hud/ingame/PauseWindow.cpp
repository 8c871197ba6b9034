/*
 * Turns the pause window's buttons and sliders into the window's own events. Initialization
 * subscribes a handler to each control, and each show copies the current music and sound fractions
 * from the audio service into the sliders. Volume is read here but never written: a moved slider
 * only raises an event, and a listener has to apply the value.
 */
#include "game/hud/ingame/PauseWindow.h"

#include "engine/core/Reflection.h"
#include "game/Svc.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/buttons/SimpleSlider.h"
#include "presentation/audio/AudioService.h"

namespace Corvane::Project {

void PauseWindow::Reflect(TypeBuilder<PauseWindow>& type) {
    type.Base<WindowLoadable>().Field("resumeButton", &PauseWindow::resumeButton).Required();
    type.Field("closeButton", &PauseWindow::closeButton).Required();
    type.Field("restartButton", &PauseWindow::restartButton).Required();
    type.Field("quitButton", &PauseWindow::quitButton).Required();
    type.Field("musicSlider", &PauseWindow::musicSlider).Required();
    type.Field("soundSlider", &PauseWindow::soundSlider).Required();
}

void PauseWindow::OnWindowInitialized(Ref<Window>) {
    // Resume and close share one handler, so listeners get ResumeClicked from both and cannot tell
    // them apart.
    resumeButton->OnClick().Subscribe({this, &PauseWindow::ClosePauseWindow});
    closeButton->OnClick().Subscribe({this, &PauseWindow::ClosePauseWindow});
    restartButton->OnClick().Subscribe({this, &PauseWindow::OnRestartButtonClick});
    quitButton->OnClick().Subscribe({this, &PauseWindow::OnQuitButtonClick});
    musicSlider->ValueSlideEvent.Subscribe({this, &PauseWindow::OnMusicValueSlide});
    musicSlider->ValueReleasedEvent.Subscribe({this, &PauseWindow::OnMusicValueReleased});
    soundSlider->ValueSlideEvent.Subscribe({this, &PauseWindow::OnSoundValueSlide});
    soundSlider->ValueReleasedEvent.Subscribe({this, &PauseWindow::OnSoundValueReleased});
}

void PauseWindow::OnWindowShow(const AnyObject&) {
    // Read on each show, not once at initialization, because the volumes may change while the
    // window is hidden.
    musicSlider->SetValue(Svc::Audio()->MusicVolumeFraction());
    soundSlider->SetValue(Svc::Audio()->SoundVolumeFraction());
}

}
