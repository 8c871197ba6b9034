#pragma once

#include "app/scenes/SceneService.h"
#include "engine/text/Localization.h"
#include "game/flow/kitchen/CountryKitchen.h"
#include "generated/CountryConfigs.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

class CameraID;
class MiniGameSequenceConfig;

/// A stop on the world map, with its set, its music and its cakes.
class CountryConfig : public EnumItem, public ISetSceneProvider, public CountryConfigsAccessors<CountryConfig> {
public:
    static void Reflect(TypeBuilder<CountryConfig>& type);

    const AssetReferenceSprite& CountryIcon() const { return countryIcon; }
    const AssetReferenceScene& SetScene() const override { return setScene; }
    /// Frames its door on the world map.
    const Ref<CameraID>& CountrySelectCamera() const { return countrySelectCamera; }
    AudioPlayable& CountryLobbyMusic() { return countryLobbyMusic; }
    AudioPlayable& CountryMiniGameMusic() { return countryMiniGameMusic; }
    const std::string& CountryLocalizationKey() const { return countryLocalizationKey.key; }
    std::string CountryName() const { return countryLocalizationKey.Translated(); }
    /// In display order: those shown in this build.
    std::vector<Ref<MiniGameSequenceConfig>> GetMiniGameSequenceConfigs() const;
    bool IsLockedInUi() const;
    bool DisabledInPlayTestBuild() const { return disabledInPlayTestBuild; }
    /// How it dresses the kitchens that are shared between countries.
    const CountryKitchenLook& KitchenLook() const { return kitchenLook; }

protected:
    /// Every challenge that it lists has a cake to show on the challenge screens.
    void OnValidate(Validation& validation) override;

private:
    AssetReferenceSprite countryIcon;
    AssetReferenceScene setScene;
    Ref<CameraID> countrySelectCamera;
    AudioPlayable countryLobbyMusic, countryMiniGameMusic;
    Term countryLocalizationKey;
    CountryKitchenLook kitchenLook;
    std::vector<Ref<MiniGameSequenceConfig>> miniGameSequenceConfigs;
    bool isLockedInUi = false;
    bool disabledInPlayTestBuild = false;
};

/// In the order of the world map.
class CountryConfigs : public Enum<CountryConfig> {};

}
