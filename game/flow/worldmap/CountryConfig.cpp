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

std::vector<Ref<MiniGameSequenceConfig>> CountryConfig::GetMiniGameSequenceConfigs() const {
    std::vector<Ref<MiniGameSequenceConfig>> shown;
    for (const auto& cake : miniGameSequenceConfigs) {
        if (cake->IsShownInUi()) shown.push_back(cake);
    }
    return shown;
}

bool CountryConfig::IsLockedInUi() const {
    if (isLockedInUi) return true;
    return BuildEnvironment::Instance()->PlayTestMode() &&
           std::ranges::all_of(miniGameSequenceConfigs, [](const auto& cake) { return cake->LockedInPlayTestBuild(); });
}

}
