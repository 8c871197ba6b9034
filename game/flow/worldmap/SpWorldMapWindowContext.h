#pragma once

#include "engine/core/Ref.h"
#include "framework/core/events/SafeEvent.h"

namespace Corvane::Project {

class CountryConfig;

/// The country that the world map opens on, and what the player does there.
class SpWorldMapWindowContext final : public Object {
public:
    const Ref<CountryConfig>& InitialCountryConfig() const { return initialCountryConfig; }
    void SetInitialCountryConfig(Ref<CountryConfig> country) { initialCountryConfig = std::move(country); }

    void DispatchBackClicked() { BackClicked.Dispatch(); }
    void DispatchPlayClicked(Ref<CountryConfig> country) { PlayClicked.Dispatch(country); }
    void DispatchSettingsClicked() { SettingsClicked.Dispatch(); }
    void DispatchSelectionChanged(Ref<CountryConfig> country) { SelectionChanged.Dispatch(country); }

    SafeEvent<> BackClicked, SettingsClicked;
    SafeEvent<Ref<CountryConfig>> PlayClicked;
    /// Also for the initial country, each time the window is shown.
    SafeEvent<Ref<CountryConfig>> SelectionChanged;

private:
    Ref<CountryConfig> initialCountryConfig;
};

}
