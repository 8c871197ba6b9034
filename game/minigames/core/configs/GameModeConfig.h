/*
 * Declares two sets of configured entries, game modes and the themes of free-form challenges. Each
 * entry derives from `EnumItem` and is collected by an `Enum` of its type. Texts are handed out as
 * localization keys, so the caller has to translate them before display.
 */
#pragma once

#include "engine/text/Localization.h"
#include "framework/assets/AssetReference.h"
#include "generated/GameModeConfigs.h"

namespace Corvane::Project {

// Lets code show a mode without depending on how its entry is stored.
class IGameMode {
public:
    virtual ~IGameMode() = default;
    virtual Ref<Sprite> IconSprite() const = 0;
    virtual const std::string& TitleTerm() const = 0;
    virtual const std::string& DescriptionTerm() const = 0;
};

class GameModeConfig : public EnumItem, public IGameMode, public GameModeConfigsAccessors<GameModeConfig> {
public:
    static void Reflect(TypeBuilder<GameModeConfig>& type);

    Ref<Sprite> IconSprite() const override;
    // A reference into this entry, valid only as long as the entry lives.
    const std::string& TitleTerm() const override { return titleTerm.key; }
    const std::string& DescriptionTerm() const override { return descriptionTerm.key; }

private:
    AssetReferenceSprite iconSprite;
    Term titleTerm, descriptionTerm;
};

class GameModeConfigs : public Enum<GameModeConfig> {};

/// What to bake in a free-form challenge.
class FreeformThemeConfig : public EnumItem {
public:
    static void Reflect(TypeBuilder<FreeformThemeConfig>& type);

    const std::string& ThemeKey() const { return themeKey.key; }

private:
    Term themeKey;
};

class FreeformThemeConfigs : public Enum<FreeformThemeConfig> {};

}
