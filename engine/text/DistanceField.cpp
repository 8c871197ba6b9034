/*
 * Turns a glyph's outline into a grid of signed distances to its edge. FromOutline scales the
 * segments to pixels, lets each visible one lower the squared distances around it, and then
 * decides row by row which side of the edge a pixel lies on. Winding numbers answer both questions
 * of inside and outside: for pixels, and for segments hidden where contours overlap.
 */
#include "engine/text/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Engine {
namespace {

using Segment = Typeface::Segment;

constexpr float ReachInPixels = DistanceField::Reach * DistanceField::PixelsPerEm;

struct Crossing {
    float x;
    int direction;
};

std::vector<Crossing> CrossingsAt(std::span<const Segment> outline, float y) {
    std::vector<Crossing> crossings;
    for (const auto& [from, to] : outline) {
        // An end exactly at y counts as below, so a corner shared by two segments that pass
        // through y is counted once. Level segments are skipped too, which keeps the division
        // below from dividing by zero.
        if ((from.y <= y) == (to.y <= y)) continue;
        // The segment from (0, 0) to (4, 8) crosses y = 2 at x = 0 + 4 * 2 / 8 = 1, with direction
        // 1.
        crossings.push_back({from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y), to.y > from.y ? 1 : -1});
    }
    return crossings;
}

// Sums the directions of the crossings left of x, so their order does not matter. Overlapping
// contours of the same direction give 2, which is still inside.
bool IsInside(std::span<const Crossing> crossings, float x) {
    int winding = 0;
    for (const Crossing& crossing : crossings) winding += crossing.x < x ? crossing.direction : 0;
    return winding != 0;
}

/// Where contours overlap, an edge with ink on both sides is no edge, and would show as a seam. How many of three
/// points along the segment are buried so.
int BuriedPoints(std::span<const Segment> outline, const Segment& segment) {
    // The segment must have a length, or this divides by zero; FromOutline drops those without
    // one.
    const Vector2 along = glm::normalize(segment.to - segment.from);
    const Vector2 aside = Vector2(-along.y, along.x) * 0.05f;
    int buried = 0;
    for (float fraction : {0.1f, 0.5f, 0.9f}) {
        const Vector2 point = glm::mix(segment.from, segment.to, fraction);
        buried += std::ranges::all_of(std::initializer_list<Vector2>{point + aside, point - aside},
                                      [&](Vector2 probe) { return IsInside(CrossingsAt(outline, probe.y), probe.x); });
    }
    return buried;
}

void ApproachSegment(const Segment& segment, int width, int height, std::vector<float>& squaredDistances) {
    const Vector2 along = segment.to - segment.from;
    const float inverseSquaredLength = 1 / glm::dot(along, along);
    // Pixels further away than the reach could not improve on the starting value, so only the
    // segment's box widened by the reach is visited, clipped to the field.
    const glm::ivec2 low = glm::max(glm::ivec2(glm::min(segment.from, segment.to) - ReachInPixels), glm::ivec2(0));
    const glm::ivec2 high =
        glm::min(glm::ivec2(glm::max(segment.from, segment.to) + ReachInPixels), glm::ivec2(width - 1, height - 1));
    for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x <= high.x; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - segment.from.x;
            const float dy = static_cast<float>(y) + 0.5f - segment.from.y;
            // The clamp makes pixels past either end measure to the end point instead of to the
            // endless line.
            const float t = std::clamp((dx * along.x + dy * along.y) * inverseSquaredLength, 0.0f, 1.0f);
            const float awayX = dx - along.x * t;
            const float awayY = dy - along.y * t;
            float& nearest = squaredDistances[y * width + x];
            nearest = std::min(nearest, awayX * awayX + awayY * awayY);
        }
    }
}

}

DistanceField DistanceField::FromOutline(std::span<const Segment> outlineInEm) {
    DistanceField field;
    if (outlineInEm.empty()) return field;

    Vector2 low = outlineInEm.front().from;
    Vector2 high = low;
    for (const Segment& segment : outlineInEm) {
        // Taking in only the end points is enough for closed contours, where each start is also
        // another segment's end.
        low = glm::min(low, segment.to);
        high = glm::max(high, segment.to);
    }
    field.origin = low - Reach;
    // Reach is added on both sides: a glyph 0.5 em wide takes (0.5 + 0.44) * 64 = 60.16, so 61
    // pixels.
    field.width = static_cast<int>(std::ceil((high.x + Reach - field.origin.x) * PixelsPerEm));
    field.height = static_cast<int>(std::ceil((high.y + Reach - field.origin.y) * PixelsPerEm));

    std::vector<Segment> outline;
    for (const auto& [from, to] : outlineInEm) {
        if (from != to) outline.push_back({(from - field.origin) * PixelsPerEm, (to - field.origin) * PixelsPerEm});
    }

    // Starting at the full reach caps the distance, so that the levels below stay between 0 and 2.
    std::vector<float> squaredDistances(static_cast<size_t>(field.width * field.height), ReachInPixels * ReachInPixels);
    for (const Segment& segment : outline) {
        const int buried = BuriedPoints(outline, segment);
        // With 0 points buried the whole segment is an edge, with 3 none of it is, and anything
        // between is decided piece by piece.
        if (buried == 0) ApproachSegment(segment, field.width, field.height, squaredDistances);
        if (buried == 0 || buried == 3) continue;
        // Partly inside another contour, as a Z's stroke runs through its bars: in pieces of about a pixel.
        const int pieces = std::max(1, static_cast<int>(std::ceil(glm::length(segment.to - segment.from))));
        for (int i = 0; i < pieces; ++i) {
            const Segment piece{glm::mix(segment.from, segment.to, float(i) / float(pieces)),
                                glm::mix(segment.from, segment.to, float(i + 1) / float(pieces))};
            if (BuriedPoints(outline, piece) < 3) ApproachSegment(piece, field.width, field.height, squaredDistances);
        }
    }

    field.pixels.reserve(squaredDistances.size());
    for (int y = 0; y < field.height; ++y) {
        // Buried segments take part here, because the winding is only right with complete
        // contours.
        const std::vector<Crossing> crossings = CrossingsAt(outline, static_cast<float>(y) + 0.5f);
        for (int x = 0; x < field.width; ++x) {
            const float distance = std::sqrt(squaredDistances[y * field.width + x]) / ReachInPixels;
            const float level = IsInside(crossings, static_cast<float>(x) + 0.5f) ? 1 + distance : 1 - distance;
            // The edge itself gives level 1 and is stored as 128; a pixel half the reach outside
            // gives 0.5 * 127.5 = 63.75, stored as 64.
            field.pixels.push_back(static_cast<uint8_t>(std::lround(level * 127.5f)));
        }
    }
    return field;
}

}
