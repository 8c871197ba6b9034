#pragma once

#include "engine/text/Font.h"
#include "framework/core/enums/Enum.h"
#include "generated/FontStyles.h"

namespace Corvane::Engine {
class Text;
}

namespace Corvane::Project {

/// The look of a style in one font.
struct FontSettings {
    static void Reflect(TypeBuilder<FontSettings>& type);

    Ref<Font> asset;
    Ref<TextMaterial> fontMaterial;
    float lineSpacing = 0;
    bool enableKerning = true;
    bool forceBold = false;
};

/// A named look for labels. They are authored, with a note on what each is for, in content/ui/kit/FontStyles.yaml.
class FontStyle final : public EnumItem, public FontStylesAccessors<FontStyle> {
public:
    static void Reflect(TypeBuilder<FontStyle>& type);

    /// The first settings for the text's font. Nothing, with a warning, if there are none.
    std::optional<FontSettings> GetSettings(const Text& text) const;
    /// The term whose text names the font for the current language.
    const std::string& LocalizeSecondaryTerm() const { return localizeSecondaryTerm; }

    /// The first is the font of a label that names none.
    std::vector<FontSettings> fontSettings;

private:
    void OnValidate(Validation& validation) override;

    std::string localizeSecondaryTerm = "DefaultFont";
    /// For font tools only.
    float importedPaddingRatio = -1;
};

class FontStyles final : public Enum<FontStyle> {};

}
