#pragma once

#include "framework/assets/AssetReference.h"
#include "framework/core/enums/Enum.h"

namespace Corvane::Engine {
class Font;
}

namespace Corvane::Project {

using AssetReferenceGTXFontAsset = AssetReference<Font>;

/// A language that the game knows of, translated or not.
class LanguageConfig : public EnumItem, public EnumAccessors<LanguageConfig> {
public:
    static void Reflect(TypeBuilder<LanguageConfig>& type);

    /// As terms are filed under it, such as "pt-BR".
    const std::string& LanguageCode() const { return languageCode; }
    /// As the platform's profile gives it.
    const std::string& VistaraLanguageCode() const { return vistaraLanguageCode; }
    std::string LanguageName() const;
    bool AutoUpdate() const { return autoUpdate; }

    /// A picture of its name, for the list of languages. Optional.
    const AssetReferenceSprite& LanguageTextSprite() const { return languageTextSprite; }
    const AssetReferenceSprite& LocalizedLogoSprite() const { return localizedLogoSprite; }
    const std::vector<AssetReferenceGTXFontAsset>& FontAssets() const { return fontAssets; }

    /// Offered to the player. Only a language that has terms may be.
    bool Selectable() const { return selectable; }
    bool IsRtlLanguage() const { return isRtlLanguage; }

private:
    void OnValidate(Validation& validation) override;

    std::string languageCode;
    std::string vistaraLanguageCode;
    bool autoUpdate = false;
    AssetReferenceSprite languageTextSprite;
    AssetReferenceSprite localizedLogoSprite;
    std::vector<AssetReferenceGTXFontAsset> fontAssets;
    bool selectable = false;
    bool isRtlLanguage = false;
};

class LanguageConfigs : public Enum<LanguageConfig> {};

}
