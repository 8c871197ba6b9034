#pragma once

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/graphics/Graphic.h"

namespace Corvane::Engine {

/// A label. It wraps inside its rectangle and shrinks as far as `minFontSize` to fit; it is never cut off.
class Text : public Graphic, public ILayoutElement {
public:
    static void Reflect(TypeBuilder<Text>& type);

    Text() { raycastTarget = false; }

    const std::string& GetText() const { return text; }
    virtual void SetText(std::string value) { text = std::move(value); }
    /// Shows a player's words as they stand, and turns `richText` off for good.
    void SetLiteralText(std::string value);

    /// `font`, or the default font.
    Ref<Font> GetFont() const { return font ? font : Font::Default(); }
    /// Whether its first paragraph reads from the right.
    bool IsRightToLeft();
    /// Lines, glyphs and the size that was chosen, for the rectangle as it is now.
    const TextLayout& Layout();
    /// The characters that its font cannot show.
    std::u32string MissingCharacters() { return Shaped().missing; }
    /// Where a caret before that character stands, in the object's space. For one line of text.
    float CaretX(int character);

    /// Unwrapped, at `fontSize`.
    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    void BuildMesh(UiMesh& mesh, const Rect& rect) override;

    Ref<Font> font;
    /// Without one the letters are plain.
    Ref<TextMaterial> material;
    float fontSize = 48;
    /// At or above `fontSize`, the text keeps its size.
    float minFontSize = 30;
    /// A right-to-left text swaps left and right.
    Alignment alignment = Alignment::Center;
    Padding margin;
    /// In hundredths of an em, added to the usual distance.
    float lineSpacing = 0, characterSpacing = 0;
    bool wrap = true;
    /// Tags such as `<b>` and `<color=#F0527A>` take effect.
    bool richText = true;
    bool kerning = true;
    bool bold = false;
    /// Left and right swap for every paragraph, not only for one that reads from the right. Set by a mirrored row.
    bool readsFromRight = false;

protected:
    /// Scales the shadow's offset.
    virtual float ShadowDepth() const { return 1; }

private:
    /// All that shaping depends on. Comparing it in each frame lets the fields above be plain.
    struct ShapingInput {
        std::string text, language;
        Ref<Font> font;
        float characterSpacing = 0;
        bool richText = false, kerning = false;
    };

    const ShapedText& Shaped();
    TextFrame FrameOf(Vector2 size) const;
    const TextLayout& LayoutIn(const Rect& rect);

    std::string text;
    std::optional<ShapingInput> shapedFrom;
    ShapedText shaped;
    std::optional<TextFrame> laidOutIn;
    TextLayout layout;
};

}
