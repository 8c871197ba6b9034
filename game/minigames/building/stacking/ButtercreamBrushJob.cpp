/*
 * Paints a stroke segment with a soft edge by splitting the grid into square tiles and working on
 * them in parallel. No two tiles share a cell, so the workers write to the grid without locks, and
 * each keeps its count in its own element until the sum at the end.
 */
#include "game/minigames/building/stacking/ButtercreamBrushJob.h"

#include "engine/core/tasks/Jobs.h"

#include <numeric>

namespace Corvane::Project {
namespace {

float GetShortestDistance(Vector2 point, Vector2 a, Vector2 b) {
    const float squared = LengthSquared(b - a);
    // A segment of almost no length, such as a tap, is treated as the point a, which avoids
    // dividing by zero.
    return Distance(point, squared < 0.001f ? a : Lerp(a, b, Dot(point - a, b - a) / squared));
}

}

int ButtercreamBrushJob::Run() const {
    // Rounds up, so a grid of 100 cells gets 4 tiles a side; Execute cuts the last one off at cell
    // 100.
    const int tiles = (gridSize + groupSize - 1) / groupSize;
    std::vector<int> filledPixels(tiles * tiles);
    ParallelFor(tiles * tiles, [&](int index) { filledPixels[index] = Execute({index % tiles, index / tiles}); }, 2);
    return std::reduce(filledPixels.begin(), filledPixels.end());
}

int ButtercreamBrushJob::Execute(Vector2Int tile) const {
    const float limit = Round(maxApplicationFraction * float(gridSize));
    // With a grid of 256 and a fraction of 0.9, limit is 230 and both coordinates stay within 26
    // to 230.
    const auto confine = [&](Vector2 point) { return glm::max(glm::min(point, limit), float(gridSize) - limit); };
    const Vector2 a = confine(from), b = confine(to);
    const float fadeStart = brushFadeStartFraction * brushSize;
    const Vector2Int first = tile * groupSize, end = glm::min(first + groupSize, gridSize);

    int filled = 0;
    for (int y = first.y; y < end.y; ++y) {
        for (int x = first.x; x < end.x; ++x) {
            const float distance = GetShortestDistance(Vector2(x, y), a, b);
            if (distance > brushSize) continue;
            // With a brush size of 10 and a fade start of 5, a distance of 7.5 gives 127.5,
            // floored to 127, which just counts as filled.
            const int cover = FloorToInt(255 - InverseLerp(fadeStart, brushSize, distance) * 255);
            Color32& cell = currentShape[x + y * gridSize];
            // Counts only cells that cross the threshold now, so painting over a filled cell adds
            // nothing. It must read the old cover before the next line overwrites it.
            filled += cell.r < FilledCover && cover >= FilledCover;
            cell = {uint8_t(std::max<int>(cover, cell.r)), 0, 0, 0};
        }
    }
    return filled;
}

}
