#pragma once

#include "engine/text/RichText.h"
#include "engine/text/Typeface.h"

#include <span>

namespace Corvane::Engine {

/// A font's own typeface, then those it falls back on.
using Typefaces = std::vector<std::shared_ptr<const Typeface>>;

struct ShapingOptions {
    bool kerning = true;
    /// Extra room after each character, in em.
    float characterSpacing = 0;
    /// Chooses between regional forms of a character, as in "ja" and "zh-TW".
    std::string_view language;
    /// Paragraphs read from the right if they hold any right-to-left text, even when they open with a Latin name.
    bool preferRightToLeft = false;
    /// Extra room in each space, in em.
    float wordSpacing = 0;
};

struct ShapedGlyph : Typeface::Placement {
    /// Index into `ShapedText::typefaces`.
    int typeface = 0;
};

/// Whether a line may end before a character, from the worst place to the best. Inside a phrase is correct but clumsy.
enum class LineBreak : uint8_t { Never, InsideWord, InsidePhrase, Allowed, Required };

/// Glyphs for a text at a size of 1, in reading order and not yet broken into lines.
struct ShapedText {
    struct Character {
        float advance = 0;
        /// Embedding level; odd reads from right to left.
        uint8_t level = 0;
        bool inRightToLeftParagraph = false;
        LineBreak breakBefore = LineBreak::Never;
    };

    RichText source;
    Typefaces typefaces;
    std::vector<Character> characters;
    std::vector<ShapedGlyph> glyphs;
    /// Characters that no typeface can show.
    std::u32string missing;
    /// The text holds a script whose marks stack above and below the Latin line.
    bool needsTallLines = false;
};

ShapedText Shape(RichText text, Typefaces typefaces, const ShapingOptions& options = {});

}
