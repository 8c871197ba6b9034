#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

struct hb_font_t;

namespace Corvane::Engine {

/// One font file, mapped into memory. All measures are in em, with y up from the baseline.
class Typeface {
public:
    struct Segment {
        Vector2 from;
        Vector2 to;
    };

    /// A glyph as the shaper placed it.
    struct Placement {
        uint32_t glyph = 0;
        /// The first character that the glyph stands for.
        int character = 0;
        float advance = 0;
        Vector2 offset{0, 0};
    };

    /// A stretch of one script and direction inside a longer text, which gives it its context.
    struct Run {
        std::u32string_view text;
        int start = 0;
        int length = 0;
        bool rightToLeft = false;
        bool kerning = true;
        std::string_view language;
    };

    /// Null when the file is missing or holds no font.
    static std::shared_ptr<Typeface> Open(const std::filesystem::path& file);

    explicit Typeface(std::shared_ptr<hb_font_t> font);

    bool Has(char32_t character) const;
    float CapHeight() const;

    /// The run's glyphs in reading order.
    std::vector<Placement> Shape(const Run& run) const;

    /// The glyph's closed contours, flattened.
    std::vector<Segment> Outline(uint32_t glyph) const;

private:
    std::shared_ptr<hb_font_t> font;
    float emPerUnit = 1;
};

}
