#include "tools/bake/sprites/AtlasPacking.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace Corvane::Bake {
namespace {

/// Edge pixels are repeated this far around each picture, which covers two halvings.
constexpr int Gutter = 4;

int CellSize(int side) { return (side + 2 * Gutter + Gutter - 1) / Gutter * Gutter; }

void Paste(const Bitmap& picture, PackedAtlas::Corner corner, Bitmap& page) {
    for (int y = -Gutter; y < picture.height + Gutter; ++y) {
        for (int x = -Gutter; x < picture.width + Gutter; ++x) {
            std::memcpy(page.At(corner.x + x, corner.y + y),
                        picture.At(std::clamp(x, 0, picture.width - 1), std::clamp(y, 0, picture.height - 1)), 4);
        }
    }
}

}

std::optional<PackedAtlas> PackAtlas(std::span<const Bitmap> pictures) {
    if (pictures.size() == 1) return PackedAtlas{pictures.front(), {{0, 0}}};

    std::vector<size_t> tallestFirst(pictures.size());
    std::iota(tallestFirst.begin(), tallestFirst.end(), 0);
    std::ranges::stable_sort(tallestFirst, std::greater{}, [&](size_t index) { return pictures[index].height; });

    PackedAtlas atlas;
    Bitmap& page = atlas.page;
    double area = 0;
    for (const Bitmap& picture : pictures) {
        area += CellSize(picture.width) * CellSize(picture.height);
        page.width = std::max(page.width, CellSize(picture.width));
    }
    page.width = std::max(page.width, std::min(CellSize(static_cast<int>(std::sqrt(area))), PackedAtlas::LargestSide));

    atlas.corners.resize(pictures.size());
    PackedAtlas::Corner pen;
    for (size_t index : tallestFirst) {
        if (pen.x + CellSize(pictures[index].width) > page.width) pen = {0, page.height};
        atlas.corners[index] = {pen.x + Gutter, pen.y + Gutter};
        pen.x += CellSize(pictures[index].width);
        page.height = std::max(page.height, pen.y + CellSize(pictures[index].height));
    }
    if (std::max(page.width, page.height) > PackedAtlas::LargestSide) return std::nullopt;

    page.pixels.resize(static_cast<size_t>(page.width * page.height) * 4);
    for (size_t index = 0; index < pictures.size(); ++index) Paste(pictures[index], atlas.corners[index], page);
    return atlas;
}

void BleedColors(Bitmap& bitmap) {
    // Faint pixels have lost most of their colour to rounding, so they take it from a neighbour too.
    constexpr uint8_t Faint = 6;
    std::vector<PackedAtlas::Corner> frontier;
    std::vector<bool> colored(static_cast<size_t>(bitmap.width * bitmap.height));
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.At(x, y)[3] < Faint) continue;
            colored[y * bitmap.width + x] = true;
            frontier.push_back({x, y});
        }
    }
    for (size_t next = 0; next < frontier.size(); ++next) {
        const auto [fromX, fromY] = frontier[next];
        for (const auto& [x, y] : {std::pair(fromX - 1, fromY), {fromX + 1, fromY}, {fromX, fromY - 1}, {fromX, fromY + 1}}) {
            if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height || colored[y * bitmap.width + x]) continue;
            colored[y * bitmap.width + x] = true;
            std::memcpy(bitmap.At(x, y), bitmap.At(fromX, fromY), 3);
            frontier.push_back({x, y});
        }
    }
}

}
