/*
 * Declares a window whose clicks and selection changes go out through its context, so it decides
 * nothing about where they lead.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "game/flow/worldmap/CountryWidgets.h"
#include "game/flow/worldmap/SpWorldMapWindowContext.h"
#include "game/ui/windows/WindowWithContext.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

/// Pages through the countries, over their doors in the main-menu scene.
class SpWorldMapWindow final : public WindowLoadableWithContext<SpWorldMapWindowContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<SpWorldMapWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    void OnSelected(Held<UiCountryContext> previous, Held<UiCountryContext> current);
    void OnPlayClicked(Ref<CountryConfig> country) { Context()->DispatchPlayClicked(country); }

    Ref<PrettyButton> backButton, settingsButton;
    Ref<WorldMapPlayButton> playButton;
    Ref<CountryVisualizer> countryVisualizer;
    AudioPlayableOneShot doorSwitchSound;
    // Taken from the window's own components in OnCreate rather than from a reflected field.
    Ref<ICountrySelector> selector;
    bool playDoorSwitchSound = false;
    // Held from show to hide.
    Subscription selected;
    // Belongs to the current country and is replaced on each selection.
    Subscription playClicked;
};

}
