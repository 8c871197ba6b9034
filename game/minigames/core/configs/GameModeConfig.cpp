/*
 * Registers the stored fields of game modes and free-form themes, and resolves a mode's icon from
 * its asset reference on request.
 */
#include "game/minigames/core/configs/GameModeConfig.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"

namespace Corvane::Project {

void GameModeConfig::Reflect(TypeBuilder<GameModeConfig>& type) {
    type.Base<EnumItem>()
        .Field("iconSprite", &GameModeConfig::iconSprite)
        .Field("titleTerm", &GameModeConfig::titleTerm)
        .Field("descriptionTerm", &GameModeConfig::descriptionTerm);
}

Ref<Sprite> GameModeConfig::IconSprite() const {
    // A mode without an icon is allowed and gives null, so callers must be ready for that.
    return iconSprite ? iconSprite.Get() : nullptr;
}

void FreeformThemeConfig::Reflect(TypeBuilder<FreeformThemeConfig>& type) {
    type.Base<EnumItem>().Field("themeKey", &FreeformThemeConfig::themeKey).Shorthand();
}

}
