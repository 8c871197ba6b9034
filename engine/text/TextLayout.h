#pragma once

#include "engine/text/Shaping.h"

#include <limits>

namespace Corvane::Engine {

/// Where and how large a text is set. Lengths are in the units of the box.
struct TextFrame {
    static constexpr float Unbounded = std::numeric_limits<float>::infinity();

    Vector2 size{Unbounded, Unbounded};
    float fontSize = 48;
    /// The text shrinks as far as this to fit; 0 keeps `fontSize`.
    float minimumFontSize = 0;
    /// Distance between baselines, in em.
    float lineHeight = 1.2f;
    bool wrap = true;
    /// (0, 0) is bottom left, (1, 1) top right. Right-to-left paragraphs swap left and right.
    Vector2 alignment{0.5f, 0.5f};
    /// Every paragraph swaps left and right, as in a row that has been turned around for a language that reads so.
    bool readsFromRight = false;

    bool operator==(const TextFrame&) const = default;
};

struct PlacedGlyph {
    uint32_t glyph = 0;
    int typeface = 0;
    int character = 0;
    /// The glyph's origin on the baseline, from the frame's bottom-left corner.
    Vector2 position{0, 0};
    float advance = 0;
};

struct TextLayout {
    struct Line {
        /// The range of characters, without the spaces that the line broke at.
        int start = 0;
        int end = 0;
        float width = 0;
        float height = 0;
    };

    std::vector<Line> lines;
    /// Line by line, from left to right.
    std::vector<PlacedGlyph> glyphs;
    float fontSize = 0;
    Vector2 extent{0, 0};
    /// The text is larger than its frame, or a word had to be split, even at the smallest size.
    bool overflows = false;
};

/// Breaks the text into lines at the largest size that fits; `glyphs` stays empty.
TextLayout MeasureText(const ShapedText& text, const TextFrame& frame);

/// Measures, evens out the lines of centred text, then places every glyph. The frame must be bounded.
TextLayout LayOutText(const ShapedText& text, const TextFrame& frame);

}
