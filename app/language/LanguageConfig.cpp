/*
 * Binds a language's settings to their asset fields and checks them for mistakes. Validation
 * compares the settings with the terms that Localization holds, so its outcome depends on the
 * translations as well as on the asset. The rules on terms bind only selectable languages, while
 * the one on font names binds all.
 */
#include "app/language/LanguageConfig.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/Localization.h"

#include <ranges>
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
    // A region ("es-US") may take all its terms from its language ("es").
    const std::string language = languageCode.substr(0, languageCode.find('-'));
    const std::vector<std::string> withTerms = Localization::Languages();
    // For "es-US" either "es-US" or "es" must be among the languages with terms. A code without a
    // region has no '-' to cut at, so both lookups search for the same text.
    validation.Expect(!selectable || std::ranges::count(withTerms, languageCode) > 0 ||
                          std::ranges::count(withTerms, language) > 0,
                      "'{}' is selectable, but has no terms", languageCode);
    if (selectable && languageCode != Localization::FallbackLanguage) {
        // The first ten gaps get an error each and the rest are only counted: with 12 missing, ten
        // are named and the last message says 2 more.
        const std::vector<std::string> missing = Localization::Untranslated(languageCode);
        for (const std::string& term : missing | std::views::take(10))
            validation.Error("'{}' is selectable, but has no text for the term '{}'", languageCode, term);
        validation.Expect(missing.size() <= 10, "'{}' lacks {} more terms", languageCode, missing.size() - 10);
    }
    std::set<std::string> fontNames;
    for (const AssetReferenceGTXFontAsset& font : fontAssets) {
        // Fonts are looked up by file name alone, and the first match wins, so a second font of
        // the same name could never be reached. The insert gives false for a repeated name.
        validation.Expect(fontNames.insert(font.FileNameWithoutExtension()).second, "two fonts are named {}",
                          font.FileNameWithoutExtension());
    }
}

}
