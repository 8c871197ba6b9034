#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <map>

namespace Corvane::Engine {

class Texture;
class Typeface;

/// The distance fields of the glyphs drawn so far, packed into texture pages as they are first asked for.
class GlyphAtlas {
public:
    struct Entry {
        /// Empty for a glyph without ink.
        Ref<Texture> page;
        /// In em from the glyph's origin.
        Rect bounds;
        Rect uv;
    };

    const Entry& Find(const std::shared_ptr<const Typeface>& typeface, uint32_t glyph);

private:
    Entry Add(const Typeface& typeface, uint32_t glyph);

    std::map<std::shared_ptr<const Typeface>, std::map<uint32_t, Entry>> entries;
    /// The page that is being filled, row by row.
    Ref<Texture> page;
    Vector2Int pen;
    int rowHeight = 0;
};

}
