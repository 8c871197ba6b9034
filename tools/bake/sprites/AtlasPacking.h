#pragma once

#include "engine/render/Image.h"

namespace Corvane::Bake {

struct PackedAtlas {
    static constexpr int LargestSide = 4096;

    Engine::Image page;
    /// The bottom-left corner of each picture, in the order given.
    std::vector<Engine::Vector2Int> corners;
};

/// Packs pictures on one page, far enough apart to be drawn small. Nothing when they exceed `LargestSide`.
std::optional<PackedAtlas> PackAtlas(std::span<const Engine::Image> pictures);

/// Gives clear pixels the colour of their nearest ink, so that filtering leaves no dark fringe.
void BleedColors(Engine::Image& image);

}
