#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Corvane::Engine {

class Texture;
class Typeface;

/// The distance fields of the glyphs drawn so far, packed into texture pages as they are first asked for.
class GlyphAtlas {
public:
    struct Entry {
        /// Negative for a glyph without ink.
        int page = -1;
        /// In em from the glyph's origin.
        Rect bounds;
        Rect uv;
    };

    const Entry& Find(const std::shared_ptr<const Typeface>& typeface, uint32_t glyph);
    std::shared_ptr<Texture> Page(int page) const { return pages[page]; }

private:
    Entry Add(const Typeface& typeface, uint32_t glyph);

    std::map<std::pair<std::shared_ptr<const Typeface>, uint32_t>, Entry> entries;
    std::vector<std::shared_ptr<Texture>> pages;
    int penX = 0;
    int penY = 0;
    int rowHeight = 0;
};

}
