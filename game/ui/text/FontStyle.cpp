/*
 * Finds how a named style looks in the font that a text is using. A style carries a list of
 * settings for different fonts, and GetSettings returns a copy of the matching entry. StyledText
 * asks for it whenever it applies its style.
 */
#include "game/ui/text/FontStyle.h"

#include "engine/core/Reflection.h"
#include "engine/text/Localization.h"
#include "engine/ui/graphics/Text.h"

namespace Corvane::Project {

void FontSettings::Reflect(TypeBuilder<FontSettings>& type) {
    type.Field("asset", &FontSettings::asset).Required().Field("fontMaterial", &FontSettings::fontMaterial);
    type.Field("lineSpacing", &FontSettings::lineSpacing).Field("enableKerning", &FontSettings::enableKerning);
    type.Field("forceBold", &FontSettings::forceBold);
}

void FontStyle::Reflect(TypeBuilder<FontStyle>& type) {
    type.Base<EnumItem>().Field("fontSettings", &FontStyle::fontSettings).Required();
    type.Field("localizeSecondaryTerm", &FontStyle::localizeSecondaryTerm);
    type.Field("importedPaddingRatio", &FontStyle::importedPaddingRatio);
}

std::optional<FontSettings> FontStyle::GetSettings(const Text& text) const {
    const std::string& fontName = text.GetFont()->AssetName();
    for (const FontSettings& settings : fontSettings) {
        // Fonts are matched by asset name and not by reference, so another font object with the
        // same name also fits.
        if (settings.asset->AssetName() == fontName) return settings;
    }
    // A missing entry isn't fatal: StyledText then leaves the label's look as it is.
    Log::Warning("No styling found in {} style for {} font", Name(), fontName);
    return std::nullopt;
}

void FontStyle::OnValidate(Validation& validation) {
    EnumItem::OnValidate(validation);
    Localization::Validate(validation, localizeSecondaryTerm);
}

}
