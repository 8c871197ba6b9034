/*
 * Resolves font assets to opened typefaces and checks fonts and text materials during validation.
 * Typefaces are kept per file name for all fonts together, and each font also keeps its finished
 * list, with its own files first and the fallback's after them.
 */
#include "engine/text/Font.h"

#include "engine/assets/Assets.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Application.h"
#include "engine/text/DistanceField.h"

#include <map>

namespace Corvane::Engine {
namespace {

constexpr std::string_view DefaultFontName = "Body";
constexpr std::string_view SystemFontFolder = "/usr/share/fonts";

/// Fonts that list the same file share its glyphs in the atlas.
AppStatic<std::map<std::string, std::shared_ptr<const Typeface>>> openFiles;

std::shared_ptr<const Typeface> OpenFile(const std::string& file) {
    // The slot is held by reference, so a file that opens is stored at once. One that cannot be
    // opened leaves it null and is tried again on the next call.
    std::shared_ptr<const Typeface>& typeface = (*openFiles)[file];
    if (!typeface) typeface = Typeface::Open(Application::DataFolder() / "fonts" / file);
    if (!typeface) typeface = Typeface::Open(std::filesystem::path(SystemFontFolder) / file);
    return typeface;
}

}

void Font::Reflect(TypeBuilder<Font>& type) {
    type.Base<Asset>().Field("files", &Font::files).Required();
    type.Field("fallback", &Font::fallback).Field("dynamic", &Font::dynamic).Field("wordSpacing", &Font::wordSpacing);
}

Ref<Font> Font::Default() {
    static AppStatic<std::optional<Ref<Font>>> font;
    if (!*font) *font = Assets::Load<Font>(DefaultFontName);
    return **font;
}

const Typefaces& Font::GetTypefaces() {
    if (typefaces) return *typefaces;
    // The list exists before the fallback is asked, so fonts that fall back on each other end here
    // instead of recursing forever.
    typefaces.emplace();
    for (const std::string& file : files) {
        if (auto typeface = OpenFile(file))
            typefaces->push_back(std::move(typeface));
        else
            Log::Error("The font file {} cannot be read", file);
    }
    // The copy matters when the fallback leads back to this font, whose list would otherwise grow
    // while it is being read. If A and B fall back on each other, asking A first gives B the files
    // b, a and A the files a, b, a.
    if (fallback) std::ranges::copy(Typefaces(fallback->GetTypefaces()), std::back_inserter(*typefaces));
    return *typefaces;
}

void Font::OnValidate(Validation& validation) {
    for (const std::string& file : files)
        validation.Expect(OpenFile(file) != nullptr, "there is no font file {}", file);
}

void TextMaterial::Reflect(TypeBuilder<TextMaterial>& type) {
    type.Base<Asset>().Field("color", &TextMaterial::color).Field("weight", &TextMaterial::weight);
    type.Field("outlineColor", &TextMaterial::outlineColor).Field("outline", &TextMaterial::outline);
    type.Field("shadowColor", &TextMaterial::shadowColor).Field("shadowOffset", &TextMaterial::shadowOffset);
    type.Field("shadowSoftness", &TextMaterial::shadowSoftness);
}

void TextMaterial::OnValidate(Validation& validation) {
    // Softness counts by half, as it spreads to both sides: weight 0.05, outline 0.1 and softness
    // 0.1 add up to 0.2 and pass.
    validation.Expect(weight + outline + shadowSoftness / 2 < DistanceField::Reach,
                      "weight, outline and softness reach further than {} em", DistanceField::Reach);
}

}
