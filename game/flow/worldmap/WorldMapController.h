#pragma once

#include "game/flow/worldmap/CountryConfig.h"

namespace Corvane::Project {

/// Remembers the chosen country, and the cake to show first there: `Svc::WorldMapController()`.
class WorldMapController final : public Component {
public:
    struct Selection {
        Ref<CountryConfig> country;
        int cakeIndex = 0;
    };

    static Ref<CountryConfig> InitialCountry() { return (*CountryConfig::Values())[0]; }
    /// The country's next cake, or else the first of the next country. Locked ones are not skipped.
    static Selection GetNextCountryAndCakeIndex(const Ref<CountryConfig>& lastPlayedCountry,
                                                const Ref<MiniGameSequenceConfig>& lastPlayedSequence);

    const Ref<CountryConfig>& SelectedCountry() const { return selection.country; }
    int SelectedCakeIndex() const { return selection.cakeIndex; }

    void SelectCountry(Ref<CountryConfig> country) { selection = {std::move(country), 0}; }
    void ResetToInitialCountry() { SelectCountry(InitialCountry()); }
    void ConsumeSelectedCakeIndex() { selection.cakeIndex = 0; }
    void SetupNextSelectedCake(const Ref<MiniGameSequenceConfig>& lastPlayedSequenceConfig);

private:
    void OnCreate() override;
    void OnDestroy() override;

    Selection selection;
};

}
