/*
 * Declares the settings window and the context it shares with whoever opens it: the starting
 * volumes go in, and slides and clicks come out as events.
 */
#pragma once

#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Engine {
class Button;
}

namespace Corvane::Project {

class PrettyButton;
class SimpleSlider;

struct SettingsWindowContext : Object {
    /// In 0..1, as the sliders start.
    float MusicVolume = 1, SoundVolume = 1;

    // Sliding and releasing are separate events, so a listener can follow a drag and act once on
    // the final value.
    SafeEvent<float> MusicValueSlideEvent, MusicValueReleasedEvent, SoundValueSlideEvent, SoundValueReleasedEvent;
    SafeEvent<> LanguageClickedEvent, HelpClickedEvent, PrivacyClickedEvent, CreditsClickedEvent, ResetDataClickedEvent,
        CloseClickedEvent;
};

class SettingsWindow final : public WindowLoadableWithContext<SettingsWindowContext> {
public:
    static void Reflect(TypeBuilder<SettingsWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow() override;

    Ref<SimpleSlider> musicSlider, soundSlider;
    Ref<PrettyButton> languageButton, helpButton, privacyButton, creditsButton, resetDataButton;
    Ref<Button> closeButton;
};

}
