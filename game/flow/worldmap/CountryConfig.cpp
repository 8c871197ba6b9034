/*
 * Holds the data of one country and answers two questions that depend on the build: which cakes
 * are listed, and whether the country is locked. Both answers are worked out from the cakes at
 * each call, with nothing cached. Validation looks at the whole list, including cakes that the
 * build does not show.
 */
#include "game/flow/worldmap/CountryConfig.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "framework/core/app/BuildEnvironment.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "presentation/cameras/CameraID.h"

namespace Corvane::Project {

void CountryConfig::Reflect(TypeBuilder<CountryConfig>& type) {
    type.Base<EnumItem>()
        .Field("countryIcon", &CountryConfig::countryIcon)
        .Field("setScene", &CountryConfig::setScene)
        .Field("countrySelectCamera", &CountryConfig::countrySelectCamera)
        .Field("countryLobbyMusic", &CountryConfig::countryLobbyMusic)
        .Field("countryMiniGameMusic", &CountryConfig::countryMiniGameMusic)
        .Field("countryLocalizationKey", &CountryConfig::countryLocalizationKey)
        .Field("kitchenLook", &CountryConfig::kitchenLook)
        .Field("miniGameSequenceConfigs", &CountryConfig::miniGameSequenceConfigs)
        .Field("isLockedInUi", &CountryConfig::isLockedInUi)
        .Field("disabledInPlayTestBuild", &CountryConfig::disabledInPlayTestBuild);
}

// Returns a new list in the configured order. It asks each entry directly, so no entry may be
// empty; OnValidate reports those that are.
std::vector<Ref<MiniGameSequenceConfig>> CountryConfig::GetMiniGameSequenceConfigs() const {
    std::vector<Ref<MiniGameSequenceConfig>> shown;
    for (const auto& cake : miniGameSequenceConfigs) {
        if (cake->IsShownInUi()) shown.push_back(cake);
    }
    return shown;
}

void CountryConfig::OnValidate(Validation& validation) {
    for (const Ref<MiniGameSequenceConfig>& challenge : miniGameSequenceConfigs) {
        if (!challenge)
            validation.Error("an entry of miniGameSequenceConfigs is empty");
        else
            validation.Expect(challenge->HasCakeConfig(),
                              "it lists {}, which has no cakeConfig to show on the challenge screens",
                              challenge->Name());
    }
}

// The country's own flag locks it in every build. Otherwise only play-test mode can, and only if
// no cake is open: with two of three cakes locked, the country stays open. A country without cakes
// counts as locked there, since all_of is true for an empty list.
bool CountryConfig::IsLockedInUi() const {
    if (isLockedInUi) return true;
    return BuildEnvironment::Instance()->PlayTestMode() &&
           std::ranges::all_of(miniGameSequenceConfigs, [](const auto& cake) { return cake->LockedInPlayTestBuild(); });
}

}
