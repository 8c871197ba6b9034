/*
 * Packs glyph distance fields into texture pages, left to right in rows, and remembers where each
 * one went. Find adds a glyph on its first request and returns the stored entry afterwards.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/render/Texture.h"
#include "engine/text/DistanceField.h"

namespace Corvane::Engine {

constexpr int PageSide = 2048;

const GlyphAtlas::Entry& GlyphAtlas::Find(const std::shared_ptr<const Typeface>& typeface, uint32_t glyph) {
    std::map<uint32_t, Entry>& known = entries[typeface];
    const auto found = known.find(glyph);
    // Glyphs without ink are remembered too, so their outline is not processed again. Map entries
    // do not move, so references handed out earlier stay valid as glyphs are added.
    return found != known.end() ? found->second : known[glyph] = Add(*typeface, glyph);
}

GlyphAtlas::Entry GlyphAtlas::Add(const Typeface& typeface, uint32_t glyph) {
    const DistanceField field = DistanceField::FromOutline(typeface.Outline(glyph));
    if (field.pixels.empty() || std::max(field.width, field.height) > PageSide) return {};

    // The row must wrap before the page is checked, since the new row may no longer fit: at pen.x
    // 2000 a width of 61 reaches 2061 and starts a row.
    if (pen.x + field.width > PageSide) pen = {0, pen.y + std::exchange(rowHeight, 0)};
    if (!page || pen.y + field.height > PageSide) {
        // Entries hold their own reference to the page that is left behind.
        page = MakeAsset<Texture>(Vector2Int(PageSide), TextureFormat::R8);
        pen = {};
        rowHeight = 0;
    }
    const std::span<uint8_t> rows = page->EditRows<uint8_t>(pen.y, field.height);
    for (int y = 0; y < field.height; ++y)
        std::copy_n(&field.pixels[y * field.width], field.width, &rows[y * PageSide + pen.x]);

    const Vector2 size(field.width, field.height);
    const Entry entry{page, Rect::FromMinMax(field.origin, field.origin + size / DistanceField::PixelsPerEm),
                      Rect::FromMinMax(Vector2(pen) / float(PageSide), (Vector2(pen) + size) / float(PageSide))};
    // One spare pixel keeps bilinear sampling at a glyph's border out of its neighbour.
    pen.x += field.width + 1;
    rowHeight = std::max(rowHeight, field.height + 1);
    return entry;
}

}
