#pragma once

#include "engine/assets/Asset.h"
#include "engine/text/Shaping.h"

namespace Corvane::Engine {

/// A list of font files. The first gives the look; the others stand in for the scripts it lacks.
class Font : public Asset {
public:
    static void Reflect(TypeBuilder<Font>& type);

    /// The font of a text that names none.
    static Ref<Font> Default();

    /// Its own, then those of its fallback. The files are opened on first use.
    const Typefaces& GetTypefaces();
    /// Authored: the font is meant for whatever a player may type, and the game's text styles leave it alone.
    bool IsDynamic() const { return dynamic; }

    /// Below "fonts" in the data folder, or else below the system's font folder.
    std::vector<std::string> files;
    Ref<Font> fallback;
    bool dynamic = false;
    /// Added to every space, in em. Outlines close up the gaps of a narrow font.
    float wordSpacing = 0;

private:
    void OnValidate(Validation& validation) override;

    std::optional<Typefaces> typefaces;
};

/// How a text is inked. Lengths are in em; outline, weight and softness together must stay within 0.2.
class TextMaterial : public Asset {
public:
    static void Reflect(TypeBuilder<TextMaterial>& type);

    /// Multiplied by the text's own colour. A colour tag replaces both.
    Color color = Color::White;
    /// Thickens the letters.
    float weight = 0;
    Color outlineColor = Color::Black;
    float outline = 0;
    /// A copy of the outlined letters, drawn behind them.
    Color shadowColor = Color::Clear;
    Vector2 shadowOffset{0, -0.05f};
    float shadowSoftness = 0;

private:
    void OnValidate(Validation& validation) override;
};

}
