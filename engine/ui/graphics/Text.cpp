/*
 * Shapes a string into glyphs, lays them out in a rectangle and adds a quad to the mesh for each
 * glyph and ink. Shaping and layout are cached: Shaped compares the current fields with those that
 * it last used, and LayoutIn does the same with the frame. Both run on demand, so a changed field
 * takes effect at the next call. Code that reads `shaped` directly has to go through Shaped,
 * LayoutIn or Layout first.
 */
#include "engine/ui/graphics/Text.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"
#include "engine/text/DistanceField.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Localization.h"

namespace Corvane::Engine {
namespace {

constexpr float UsualLineHeight = 1.2f;
constexpr float BoldWeight = 0.018f;
constexpr float ItalicSlant = 0.2f;

/// One layer of all the letters. Layers are drawn whole, so that no outline covers its neighbour's face.
struct Ink {
    Color color;
    /// In em.
    float weight = 0, softness = 0;
    Vector2 offset;
    bool takesTagColors = false;
};

void AddGlyph(UiMesh& mesh, const GlyphAtlas::Entry& entry, Vector2 origin, float size, const CharacterStyle& style,
              const Ink& ink) {
    const Vector2 base = origin + ink.offset * size;
    const Rect bounds = Rect::FromMinMax(base + entry.bounds.Min() * size, base + entry.bounds.Max() * size);
    // A tag's color replaces the ink's only where the ink takes it. The opacities multiply either
    // way: a tag at 0.5 in an ink at 0.8 gives 0.4, before the style's own alpha.
    Color color = ink.takesTagColors ? style.color.value_or(ink.color.WithAlpha(1)) : ink.color.WithAlpha(1);
    color.a *= ink.color.a * style.alpha;

    UiMesh::Quad& quad = mesh.Add(bounds, entry.uv, color, entry.page);
    quad.isDistanceField = true;
    for (UiVertex& vertex : quad.corners) {
        // The slant pivots on the baseline: a corner 10 above it moves 2 to the right, and one 5
        // below it moves 1 to the left.
        if (style.italic) vertex.position.x += (vertex.position.y - base.y) * ItalicSlant;
        // More weight lowers the level at which the letter ends: none gives 0.5, and a weight
        // equal to the reach would give 0, which is raised to 0.03.
        vertex.edge = std::max(0.5f - (ink.weight + (style.bold ? BoldWeight : 0)) / (2 * DistanceField::Reach), 0.03f);
        vertex.softness = ink.softness / (2 * DistanceField::Reach);
    }
}

}

void Text::Reflect(TypeBuilder<Text>& type) {
    type.Base<Graphic>().Field("text", &Text::text).Shorthand();
    type.Field("font", &Text::font).Field("material", &Text::material);
    type.Field("fontSize", &Text::fontSize).Field("minFontSize", &Text::minFontSize);
    type.Field("alignment", &Text::alignment).Field("margin", &Text::margin);
    type.Field("lineSpacing", &Text::lineSpacing).Field("characterSpacing", &Text::characterSpacing);
    type.Field("wrap", &Text::wrap).Field("richText", &Text::richText);
    type.Field("kerning", &Text::kerning).Field("bold", &Text::bold).Field("readsFromRight", &Text::readsFromRight);
}

void Text::SetLiteralText(std::string value) {
    // SetText is virtual, so an override already finds the tags turned off.
    richText = false;
    SetText(std::move(value));
}

const ShapedText& Text::Shaped() {
    // Comparing the font from GetFont, not the field, notices a change of the default font too.
    const Ref<Font> current = GetFont();
    const std::string& language = Localization::Language();
    if (shapedFrom && shapedFrom->text == text && shapedFrom->language == language && shapedFrom->font == current &&
        shapedFrom->characterSpacing == characterSpacing && shapedFrom->richText == richText &&
        shapedFrom->kerning == kerning) {
        return shaped;
    }
    shapedFrom = {text, language, current, characterSpacing, richText, kerning};
    shaped = Shape(
        richText ? RichText::Parse(text) : RichText::Literal(text), current ? current->GetTypefaces() : Typefaces(),
        {kerning, characterSpacing / 100, language, Localization::IsRightToLeft(), current ? current->wordSpacing : 0});
    // The frame may be the same as before, and the old glyphs would then be kept for the new text.
    laidOutIn.reset();
    return shaped;
}

TextFrame Text::FrameOf(Vector2 size) const {
    return {size - margin.Total(),  fontSize,      minFontSize, UsualLineHeight + lineSpacing / 100, wrap,
            ToFractions(alignment), readsFromRight};
}

const TextLayout& Text::LayoutIn(const Rect& rect) {
    // Comes before the frame is compared, as reshaping clears `laidOutIn`.
    const ShapedText& current = Shaped();
    const TextFrame frame = FrameOf(rect.Size());
    if (laidOutIn != frame) layout = LayOutText(current, frame);
    laidOutIn = frame;
    return layout;
}

const TextLayout& Text::Layout() {
    return LayoutIn(GetRectTransform()->GetRect());
}

bool Text::IsRightToLeft() {
    return !Shaped().characters.empty() && shaped.characters.front().inRightToLeftParagraph;
}

float Text::CaretX(int character) {
    const Rect area = margin.Shrink(GetRectTransform()->GetRect());
    const std::vector<PlacedGlyph>& glyphs = Layout().glyphs;
    if (glyphs.empty()) return area.x + area.width * ToFractions(alignment).x;

    // The caret trails the last glyph before it, or else leads the first one.
    const PlacedGlyph* nearest = &*std::ranges::min_element(glyphs, {}, &PlacedGlyph::character);
    for (const PlacedGlyph& glyph : glyphs) {
        if (glyph.character < character && glyph.character > nearest->character && glyph.advance > 0) nearest = &glyph;
    }
    // An odd level reads leftwards, where a letter's trailing edge is its left one. Among
    // left-to-right characters 0 to 2, a caret before 2 stands at the right edge of 1, and one
    // before 0 at the left edge of 0.
    const bool rightToLeft = shaped.characters[nearest->character].level % 2 == 1;
    const bool trails = nearest->character < character;
    return area.x + nearest->position.x + (trails != rightToLeft ? nearest->advance : 0);
}

float Text::PreferredWidth() {
    // The margin that FrameOf takes off is added back; taking it from infinity changes nothing.
    return MeasureText(Shaped(), FrameOf(Vector2(Infinity))).extent.x + margin.Total().x;
}

float Text::PreferredHeight(float width) {
    return MeasureText(Shaped(), FrameOf({width, Infinity})).extent.y + margin.Total().y;
}

void Text::BuildMesh(UiMesh& mesh, const Rect& rect) {
    static const TextMaterial plain;
    const TextMaterial& look = material ? *material : plain;
    const float weight = look.weight + (bold ? BoldWeight : 0);
    const Color fade = Color::White.WithAlpha(color.a);
    // In drawing order: shadow, outline, face. The shadow widens with the outline, and both follow
    // only the alpha of `color`, while the face takes its hue too.
    const Ink inks[] = {
        {look.shadowColor * fade, weight + look.outline, look.shadowSoftness, look.shadowOffset * ShadowDepth()},
        {look.outline > 0 ? look.outlineColor * fade : Color::Clear, weight + look.outline},
        {look.color * color, weight, 0, {}, true}};

    const TextLayout& placed = LayoutIn(rect);
    const Vector2 corner = margin.Shrink(rect).Min();
    for (const Ink& ink : inks) {
        if (ink.color.a <= 0) continue;
        for (const PlacedGlyph& glyph : placed.glyphs) {
            const GlyphAtlas::Entry& entry =
                Singleton<GlyphAtlas>().Find(shaped.typefaces[glyph.typeface], glyph.glyph);
            const CharacterStyle& style = shaped.source.styles[glyph.character];
            if (entry.page) AddGlyph(mesh, entry, corner + glyph.position, placed.fontSize * style.scale, style, ink);
        }
    }
}

}
