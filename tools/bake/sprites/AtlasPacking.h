#pragma once

#include "tools/bake/sprites/Svg.h"

#include <optional>
#include <span>

namespace Corvane::Bake {

struct PackedAtlas {
    static constexpr int LargestSide = 4096;

    struct Corner {
        int x = 0;
        int y = 0;
    };

    Bitmap page;
    /// The bottom-left corner of each picture, in the order given.
    std::vector<Corner> corners;
};

/// Packs pictures on one page, far enough apart to be drawn small. Empty when they do not fit `LargestSide`.
std::optional<PackedAtlas> PackAtlas(std::span<const Bitmap> pictures);

/// Gives clear pixels the colour of their nearest ink, so that filtering leaves no dark fringe.
void BleedColors(Bitmap& bitmap);

}
