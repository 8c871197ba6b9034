#include "app/language/LanguageConfig.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/Localization.h"

#include <set>

namespace Corvane::Project {

void LanguageConfig::Reflect(TypeBuilder<LanguageConfig>& type) {
    type.Base<EnumItem>()
        .Field("languageCode", &LanguageConfig::languageCode)
        .Required()
        .Field("vistaraLanguageCode", &LanguageConfig::vistaraLanguageCode)
        .Required()
        .Field("autoUpdate", &LanguageConfig::autoUpdate)
        .Field("languageTextSprite", &LanguageConfig::languageTextSprite)
        .Field("localizedLogoSprite", &LanguageConfig::localizedLogoSprite)
        .Required()
        .Field("fontAssets", &LanguageConfig::fontAssets)
        .Field("selectable", &LanguageConfig::selectable)
        .Field("isRtlLanguage", &LanguageConfig::isRtlLanguage);
}

std::string LanguageConfig::LanguageName() const {
    return Localization::LanguageName(languageCode);
}

void LanguageConfig::OnValidate(Validation& validation) {
    validation.Expect(!selectable || std::ranges::count(Localization::Languages(), languageCode) > 0,
                      "'{}' is selectable, but has no terms", languageCode);
    std::set<std::string> fontNames;
    for (const AssetReferenceGTXFontAsset& font : fontAssets) {
        validation.Expect(fontNames.insert(font.FileNameWithoutExtension()).second, "two fonts are named {}",
                          font.FileNameWithoutExtension());
    }
}

}
