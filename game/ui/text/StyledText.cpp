/*
 * Gives a text the look of its FontStyle and lets localization pick its font. ApplyStyle copies
 * the settings for the current font into the text's own fields. It runs on enabling, on a change
 * of style and before each new text, so a font that was swapped in between gets its own settings.
 * Saturation is only stored when it arrives and takes effect when the mesh is built.
 */
#include "game/ui/text/StyledText.h"

#include "engine/core/Reflection.h"
#include "engine/ui/graphics/Localize.h"

namespace Corvane::Project {

void StyledText::Reflect(TypeBuilder<StyledText>& type) {
    type.Base<Text>().Field("style", &StyledText::style).Field("depthScale", &StyledText::depthScale);
    type.Field("limitWidth", &StyledText::limitWidth).Field("maximumWidth", &StyledText::maximumWidth);
}

void StyledText::SetStyle(Ref<FontStyle> value) {
    style = std::move(value);
    ApplyStyle();
}

std::optional<FontSettings> StyledText::GetFontSettings() const {
    return style && !IsDynamicFont() ? style->GetSettings(*this) : std::nullopt;
}

void StyledText::ApplyStyle() {
    // Comes before GetFontSettings, which asks the font whether it is dynamic and matches the
    // settings by its name.
    if (!font && style && !style->fontSettings.empty()) font = style->fontSettings.front().asset;
    const std::optional<FontSettings> settings = GetFontSettings();
    if (!settings) return;
    kerning = settings->enableKerning;
    lineSpacing = settings->lineSpacing;
    // Reached only when settings were found, so a label without them keeps its own raycast flag.
    raycastTarget = false;
    material = settings->fontMaterial;
    bold = settings->forceBold;
}

bool StyledText::SetLocalizeSecondaryTerm() {
    if (!style) return false;
    const Ref<Localize> localize = GetComponent<Localize>();
    if (!localize) {
        Log::Warning("No localize component found on styled text {}, check secondary term forcorrect font.",
                     Owner()->Name());
        return false;
    }
    // False here means that the term was already right, not that something failed.
    if (localize->SecondaryTerm() == style->LocalizeSecondaryTerm()) return false;
    localize->SetSecondaryTerm(style->LocalizeSecondaryTerm());
    return true;
}

void StyledText::OnStart() {
    // A label that was given a font of its own, such as the logo's, keeps it in every language.
    const Ref<Localize> localize = GetComponent<Localize>();
    // Leaves alone a label that already has a secondary term. The check for an empty list protects
    // the front() below.
    if (!localize || !localize->SecondaryTerm().empty() || !style || style->fontSettings.empty()) return;
    if (font == style->fontSettings.front().asset) SetLocalizeSecondaryTerm();
}

void StyledText::SetText(std::string value) {
    ApplyStyle();
    Text::SetText(std::move(value));
}

float StyledText::PreferredWidth() {
    // Without the limit the cap is infinite and the text's own width passes. With a maximum of
    // 100, a width of 140 becomes 100 and one of 80 stays 80.
    return std::min(Text::PreferredWidth(), limitWidth ? maximumWidth : Infinity);
}

void StyledText::BuildMesh(UiMesh& mesh, const Rect& rect) {
    Text::BuildMesh(mesh, rect);
    mesh.SetSaturation(saturation);
}

}
