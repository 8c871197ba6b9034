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
    resumeButton->OnClick() += {this, &PauseWindow::ClosePauseWindow};
    closeButton->OnClick() += {this, &PauseWindow::ClosePauseWindow};
    restartButton->OnClick() += {this, &PauseWindow::OnRestartButtonClick};
    quitButton->OnClick() += {this, &PauseWindow::OnQuitButtonClick};
    musicSlider->ValueSlideEvent += {this, &PauseWindow::OnMusicValueSlide};
    musicSlider->ValueReleasedEvent += {this, &PauseWindow::OnMusicValueReleased};
    soundSlider->ValueSlideEvent += {this, &PauseWindow::OnSoundValueSlide};
    soundSlider->ValueReleasedEvent += {this, &PauseWindow::OnSoundValueReleased};
}

void PauseWindow::OnWindowShow(const AnyObject&) {
    musicSlider->SetValue(Svc::Audio()->MusicVolumeFraction());
    soundSlider->SetValue(Svc::Audio()->SoundVolumeFraction());
}

}
