/*
 * Lays pictures out on one page and fills clear pixels with colour. PackAtlas gives each picture a
 * cell with room for a gutter, places the cells in rows from the tallest picture down, and pastes
 * the pictures once the page is known to fit. BleedColors changes one image in place and keeps its
 * alpha.
 */
#include "tools/bake/sprites/AtlasPacking.h"

#include <numeric>

namespace Corvane::Bake {

using namespace Engine;

namespace {

/// Edge pixels are repeated this far around each picture, which covers three halvings.
constexpr int Gutter = 8;

// Adds a gutter on both sides and rounds up to a multiple of 8: a side of 20 needs 36 and gets 40.
Vector2Int CellSize(const Image& picture) {
    return (picture.Size() + 3 * Gutter - 1) / Gutter * Gutter;
}

void PasteWithGutter(const Image& picture, Vector2Int corner, Image& page) {
    for (int y = -Gutter; y < picture.Height() + Gutter; ++y) {
        for (int x = -Gutter; x < picture.Width() + Gutter; ++x)
            page.At(corner.x + x, corner.y + y) =
                picture.At(Clamp(x, 0, picture.Width() - 1), Clamp(y, 0, picture.Height() - 1));
    }
}

}

std::optional<PackedAtlas> PackAtlas(std::span<const Image> pictures) {
    // A lone picture is its own page without a gutter, so that it can repeat edge to edge when it
    // wraps.
    if (pictures.size() == 1) return PackedAtlas{pictures.front(), {{0, 0}}};

    std::vector<size_t> tallestFirst(pictures.size());
    std::iota(tallestFirst.begin(), tallestFirst.end(), 0);
    std::ranges::sort(tallestFirst, {}, [&](size_t index) { return std::pair(-pictures[index].Height(), index); });

    Vector2Int size;
    double area = 0;
    for (const Image& picture : pictures) {
        area += CellSize(picture).x * CellSize(picture).y;
        size.x = std::max(size.x, CellSize(picture).x);
    }
    // Aims at a roughly square page. Four pictures of 48 by 48 have cells of 64, so the area is
    // 16384 and the width 140.8, cut down to 136; each row holds two cells and the page becomes
    // 128 high.
    size.x = std::max(size.x, std::min(ToInt(std::sqrt(area) * 1.1) / Gutter * Gutter, PackedAtlas::LargestSide));

    PackedAtlas atlas{{}, std::vector<Vector2Int>(pictures.size())};
    Vector2Int pen;
    for (const size_t index : tallestFirst) {
        const Vector2Int cell = CellSize(pictures[index]);
        if (pen.x + cell.x > size.x) pen = {0, size.y};
        atlas.corners[index] = pen + Gutter;
        pen.x += cell.x;
        size.y = std::max(size.y, pen.y + cell.y);
    }
    if (std::max(size.x, size.y) > PackedAtlas::LargestSide) return std::nullopt;

    atlas.page = Image(size.x, size.y);
    for (size_t index = 0; index < pictures.size(); ++index)
        PasteWithGutter(pictures[index], atlas.corners[index], atlas.page);
    return atlas;
}

void BleedColors(Image& image) {
    // Faint pixels have lost most of their colour to rounding, so they take it from a neighbour too.
    constexpr uint8_t Faint = 6;
    const std::span<Color32> pixels = image.Pixels();
    const int width = image.Width(), count = int(pixels.size());
    std::vector<int> frontier;
    std::vector<bool> colored(pixels.size());
    for (int index = 0; index < count; ++index) {
        colored[index] = pixels[index].a >= Faint;
        if (colored[index]) frontier.push_back(index);
    }
    // Breadth first from all inked pixels at once, so the nearest ink gets there first. The vector
    // grows during the loop, hence the index.
    for (size_t next = 0; next < frontier.size(); ++next) {
        const int from = frontier[next], x = from % width;
        for (const int to : {x > 0 ? from - 1 : -1, x + 1 < width ? from + 1 : -1, from - width, from + width}) {
            if (to < 0 || to >= count || colored[to]) continue;
            colored[to] = true;
            pixels[to] = {pixels[from].r, pixels[from].g, pixels[from].b, pixels[to].a};
            frontier.push_back(to);
        }
    }
}

}
