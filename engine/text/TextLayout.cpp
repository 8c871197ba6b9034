/*
 * Breaks shaped text into lines, finds the font size that fits a frame, and places the glyphs.
 * MeasureText tries sizes by calling BreakLines, which asks FindLineEnd for one line at a time;
 * LayOutText then evens out the lines and puts each one's glyphs in visual order. Advances are in
 * em, so a new size needs new line breaks but no new shaping.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Unicode.h"

#include <algorithm>

namespace Corvane::Engine {
namespace {

/// Lets a text fit the very box that was sized from its own measure.
constexpr float Slack = 0.05f;
constexpr float TallLineFactor = 1.22f;
constexpr int SizeSearchSteps = 8;

bool IsSpace(const ShapedText& text, int index) {
    return Unicode::IsWhiteSpace(text.source.characters[index]);
}

/// Where the line that opens at `start` ends, given its room in em.
int FindLineEnd(const ShapedText& text, int start, float room, bool& splitWord) {
    const int count = static_cast<int>(text.characters.size());
    int betweenWords = start;
    int insidePhrase = start;
    int insideWord = start;
    float width = 0;
    for (int index = start; index < count; ++index) {
        const ShapedText::Character& character = text.characters[index];
        if (index > start) {
            if (character.breakBefore == LineBreak::Required) return index;
            if (character.breakBefore == LineBreak::Allowed) betweenWords = index;
            if (character.breakBefore == LineBreak::InsidePhrase) insidePhrase = index;
            if (character.breakBefore == LineBreak::InsideWord) insideWord = index;
        }
        width += character.advance;
        // Spaces may hang over the edge without forcing a break. If the line has no break yet, it
        // runs on to the first one, however wide it gets.
        if (width <= room || IsSpace(text, index)) continue;
        if (betweenWords > start) return betweenWords;
        if (insidePhrase > start) return insidePhrase;
        if (insideWord > start) {
            splitWord = true;
            return insideWord;
        }
    }
    return count;
}

TextLayout BreakLines(const ShapedText& text, const TextFrame& frame, float fontSize) {
    TextLayout layout;
    layout.fontSize = fontSize;
    const int count = static_cast<int>(text.characters.size());
    const float room = frame.wrap ? (frame.size.x + Slack) / fontSize : TextFrame::Unbounded;
    for (int start = 0, next = 0; start < count; start = next) {
        // A split word sets `overflows`, which makes MeasureText try a smaller size.
        next = FindLineEnd(text, start, room, layout.overflows);
        TextLayout::Line line{start, next};
        // A text's last spaces stay, so that a caret can stand after them.
        while (next < count && line.end > start && IsSpace(text, line.end - 1)) --line.end;

        // Starts from the first character because trimming can leave a line of spaces empty, and
        // it still needs a height.
        float scale = text.source.styles[start].scale;
        for (int index = start; index < line.end; ++index) {
            line.width += text.characters[index].advance * fontSize;
            scale = std::max(scale, text.source.styles[index].scale);
        }
        line.height = frame.lineHeight * fontSize * scale;
        if (text.needsTallLines && (start > 0 || next < count)) line.height *= TallLineFactor;
        layout.extent = {std::max(layout.extent.x, line.width), layout.extent.y + line.height};
        layout.lines.push_back(line);
    }
    // A wrapped line may fill the room, which already includes one Slack; the second keeps
    // rounding from counting as overflow. The `|=` preserves a split word found above.
    layout.overflows |= layout.extent.x > frame.size.x + 2 * Slack || layout.extent.y > frame.size.y + Slack;
    return layout;
}

int SplitPhrases(const ShapedText& text, const TextLayout& layout) {
    return int(std::ranges::count(layout.lines, LineBreak::InsidePhrase, [&](const TextLayout::Line& line) {
        return text.characters[line.start].breakBefore;
    }));
}

/// The same number of lines in the narrowest frame that holds them, so that no word is left alone on the last.
TextLayout Balanced(const ShapedText& text, TextFrame frame, TextLayout layout) {
    float tooNarrow = layout.extent.x / 2;
    for (int step = 0; step < SizeSearchSteps; ++step) {
        frame.size.x = (tooNarrow + layout.extent.x) / 2;
        TextLayout attempt = BreakLines(text, frame, layout.fontSize);
        if (attempt.overflows || attempt.lines.size() != layout.lines.size() ||
            SplitPhrases(text, attempt) > SplitPhrases(text, layout))
            tooNarrow = frame.size.x;
        else
            layout = std::move(attempt);
    }
    return layout;
}

/// The line's glyphs from left to right: each stretch at or above a level is reversed, from the deepest level up.
std::vector<ShapedGlyph> InVisualOrder(const ShapedText& text, const TextLayout::Line& line) {
    const auto from = [&](int character) {
        return std::ranges::lower_bound(text.glyphs, character, {}, &ShapedGlyph::character);
    };
    std::vector<ShapedGlyph> glyphs(from(line.start), from(line.end));
    const auto levelOf = [&](const ShapedGlyph& glyph) -> int { return text.characters[glyph.character].level; };

    int deepest = 0;
    for (const ShapedGlyph& glyph : glyphs) deepest = std::max(deepest, levelOf(glyph));
    for (int level = deepest; level > 0; --level) {
        const auto reaches = [&](const ShapedGlyph& glyph) { return levelOf(glyph) >= level; };
        for (auto start = glyphs.begin(); (start = std::find_if(start, glyphs.end(), reaches)) != glyphs.end();) {
            const auto end = std::find_if_not(start, glyphs.end(), reaches);
            std::reverse(start, end);
            start = end;
        }
    }
    return glyphs;
}

}

TextLayout MeasureText(const ShapedText& text, const TextFrame& frame) {
    float tooLarge = std::max(frame.fontSize, 1.0f);
    TextLayout best = BreakLines(text, frame, tooLarge);
    if (!best.overflows || frame.minimumFontSize <= 0 || frame.minimumFontSize >= tooLarge) return best;

    // If even the smallest size overflows, that layout is returned with `overflows` set.
    best = BreakLines(text, frame, frame.minimumFontSize);
    // Here `best` fits and `tooLarge` does not. Between 16 and 48 the first try is 32, and eight
    // halvings bring the gap down to 0.125.
    for (int step = 0; step < SizeSearchSteps && !best.overflows; ++step) {
        TextLayout attempt = BreakLines(text, frame, (best.fontSize + tooLarge) / 2);
        if (attempt.overflows) {
            tooLarge = attempt.fontSize;
        } else {
            best = std::move(attempt);
        }
    }
    return best;
}

TextLayout LayOutText(const ShapedText& text, const TextFrame& frame) {
    TextLayout layout = MeasureText(text, frame);
    if (text.typefaces.empty()) return layout;
    if (layout.lines.size() > 1) layout = Balanced(text, frame, std::move(layout));

    // Capitals are centred in the line, which is what looks centred on a button.
    const float capHeight = text.typefaces.front()->CapHeight() * layout.fontSize;
    // `top` is the upper edge of the current line, with y pointing up, and moves down by each
    // line's height.
    float top = layout.extent.y + (frame.size.y - layout.extent.y) * frame.alignment.y;
    for (const TextLayout::Line& line : layout.lines) {
        const bool mirrored = frame.readsFromRight || text.characters[line.start].inRightToLeftParagraph;
        // Uses the frame's full width, as Balanced narrows only its own copy. With a line height
        // of 58, a cap height of 34 and `top` at 58, the baseline is at 12 and capitals reach 46,
        // which leaves 12 on either side.
        Vector2 pen((frame.size.x - line.width) * (mirrored ? 1 - frame.alignment.x : frame.alignment.x),
                    top - (line.height + capHeight) / 2);
        for (const ShapedGlyph& glyph : InVisualOrder(text, line)) {
            const float advance = glyph.advance * layout.fontSize;
            layout.glyphs.push_back(
                {glyph.glyph, glyph.typeface, glyph.character, pen + glyph.offset * layout.fontSize, advance});
            pen.x += advance;
        }
        top -= line.height;
    }
    return layout;
}

}
