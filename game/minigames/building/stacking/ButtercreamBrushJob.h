#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <span>

namespace Corvane::Project {

/// Paints one segment of a stroke into a square grid, whose red bytes are the cover. Lengths are in cells.
struct ButtercreamBrushJob {
    static constexpr int groupSize = 32;
    /// A cell counts as filled from this cover on.
    static constexpr int FilledCover = 127;

    /// Runs a tile on each worker, and gives the number of cells that it filled.
    int Run() const;

    std::span<Color32> currentShape;
    int gridSize = 0;
    /// The brush's middle stays this share of the grid away from the opposite side.
    float maxApplicationFraction = 1;
    Vector2 from, to;
    float brushSize = 0, brushFadeStartFraction = 0;

private:
    int Execute(Vector2Int tile) const;
};

}
