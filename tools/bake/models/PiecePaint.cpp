/*
 * Paints part of a shape by giving its vertices another coat. ReadPattern turns the recipe into a
 * function that is negative where the paint goes, along with the size of its details and, for flat
 * bands, the exact planes of its borders. ApplyPaint then either slices the solids at those planes
 * or leaves it to Recoat to find the border, and in both cases passes a function that changes the
 * old coat into the new one.
 */
#include "engine/geometry/Noise3.h"
#include "tools/bake/models/Piece.h"
#include "tools/bake/models/surface/Sprinkle.h"

namespace Corvane::Bake {
namespace {

struct Pattern {
    Region region;
    /// The size of its smallest part.
    float feature;
    /// For a region between parallel planes: their normal, and where along it they are.
    Vector3 direction;
    // Left empty by patterns without flat borders, which is how ApplyPaint tells the two kinds
    // apart.
    std::vector<float> borders;
};

/// Negative in the first `share` of every `period`.
float Alternate(float position, float period, float share) {
    // The negative part is centred on multiples of the period: with a period of 4 and a share of
    // 0.5, positions from -1 to 1 are inside, and 2 is furthest outside at 1.
    return std::abs(Repeat(position + period / 2, period) - period / 2) - period * share / 2;
}

Pattern Spots(std::vector<Vector3> centres, float radius) {
    const auto region = [=](Vector3 point) {
        float nearest = Infinity;
        // Squared lengths are enough to find the nearest centre, which leaves a single root to
        // take at the end.
        for (Vector3 centre : centres) nearest = std::min(nearest, LengthSquared(point - centre));
        return std::sqrt(nearest) - radius;
    };
    return {region, radius * 1.5f};
}

// The first pattern key found in this order decides. `axis` and `seed` are read through functions,
// so that only patterns with a use for them look them up.
Pattern ReadPattern(const Recipe& paint, const Solids& solids) {
    const float size = Measure(solids).Longest();
    const auto direction = [&] {
        const auto axis = paint.Find("axis");
        return !axis ? Axis::Up : axis->IsList() ? Unit(axis->Point()) : glm::mat3(1)[axis->Choice({"x", "y", "z"})];
    };
    const auto seed = [&] { return uint32_t(paint.Number("seed", 0, 0, 1e6f)); };

    if (const auto above = paint.Find("above")) {
        // For a level of 0.5, a point at 0.8 gives -0.3 and is painted.
        return {[level = above->Number(), up = direction()](Vector3 p) { return level - Dot(p, up); }, size};
    }
    if (const auto below = paint.Find("below")) {
        return {[level = below->Number(), up = direction()](Vector3 p) { return Dot(p, up) - level; }, size};
    }
    if (const auto spot = paint.Find("spot")) return Spots({spot->Point()}, paint.Get("radius").Positive());
    if (const auto within = paint.Find("within")) {
        const float radius = within->Positive();
        // Measures the distance from a line through the origin, so this is an endless cylinder and
        // not a ball.
        return {[=, up = direction()](Vector3 p) { return Length(p - up * Dot(p, up)) - radius; }, radius};
    }
    if (const auto dots = paint.Find("dots")) {
        Random random(seed());
        std::vector<Vector3> centres;
        // The solids are merged first, so that the dots are shared among them and not repeated on
        // each.
        for (const SurfaceVertex& place : Sprinkle(Merge(solids), dots->Count(500), random))
            centres.push_back(place.position);
        return Spots(centres, paint.Number("radius", size / 16, 1e-4f, 1000));
    }
    if (const auto bands = paint.Find("bands")) {
        const float period = bands->Positive(), share = paint.Number("share", 0.5f, 0, 1);
        const Vector3 up = direction();
        const float middle = Dot(Measure(solids).Centre(), up), reach = Dot(Measure(solids).Size(), glm::abs(up)) / 2;
        if (reach / period > 100) bands->Fail("too many bands");
        Pattern pattern{[=](Vector3 p) { return Alternate(Dot(p, up), period, share); }, period / 4, up};
        // These are the places where Alternate crosses 0: for a period of 1 and a share of 0.5,
        // band 2 runs from 1.75 to 2.25. Rounding outwards takes in bands that only reach into the
        // shape.
        for (int i = FloorToInt((middle - reach) / period); i <= CeilToInt((middle + reach) / period); ++i) {
            pattern.borders.insert(pattern.borders.end(), {(i - share / 2) * period, (i + share / 2) * period});
        }
        return pattern;
    }
    if (const auto band = paint.Find("band")) {
        const std::vector<float> levels = band->Numbers(2, 2);
        // The levels may come in either order: 0.2 and 0.6 give a middle of 0.4 and a half width
        // of 0.2.
        const float middle = (levels[0] + levels[1]) / 2, half = std::abs(levels[1] - levels[0]) / 2;
        const Vector3 up = direction();
        return {[=](Vector3 p) { return std::abs(Dot(p, up) - middle) - half; }, half, up, levels};
    }
    if (const auto stripes = paint.Find("stripes")) {
        const float period = 2 * Pi / stripes->Count(100), share = paint.Number("share", 0.5f, 0, 1);
        // Radians for each unit of height, so that the whole twist is spread over the height of
        // the shape.
        const float slant = paint.Number("twist", 0) * DegToRad / std::max(Measure(solids).Size().y, 1e-6f);
        const auto region = [=](Vector3 p) {
            // Multiplying by the distance from the axis turns the angle into a length, the unit
            // that the other patterns use.
            return Alternate(BearingOf(p) - p.y * slant, period, share) * std::max(std::hypot(p.x, p.z), 1e-4f);
        };
        return {region, size * period / 8};
    }
    if (const auto patches = paint.Find("patches")) {
        // Maps a share from 0 to 1 onto noise levels from -0.6 to 0.6. Noise below the level is
        // painted, so a larger share covers more.
        const float patch = patches->Positive(), level = paint.Number("share", 0.4f, 0, 1) * 1.2f - 0.6f;
        return {[=, seed = seed()](Vector3 p) { return (Noise3(p / patch + 0.37f, seed).x - level) * patch * 0.6f; },
                patch};
    }
    if (const auto figure = paint.Find("figure")) {
        const Outline outline = Fill(ReadFigure(*figure, paint));
        const Vector3 at = ReadPlace(paint), centre = Measure(solids).Centre();
        const bool fromAbove = paint.Flag("flat");
        const auto region = [=](Vector3 p) {
            const Vector2 flat(p.x - at.x, fromAbove ? p.z - at.z : p.y - at.y);
            // The larger value wins, so a point must be inside both the figure and the chosen half
            // of the shape. This keeps the figure from showing again on the opposite side.
            return std::max(SignedDistance(outline, flat), fromAbove ? centre.y - p.y : p.z - centre.z);
        };
        return {region, size / 12};
    }
    paint.Fail("paint needs a pattern: above, below, band, spot, within, dots, bands, stripes, patches or figure");
}

}

void ApplyPaint(const Recipe& paint, Solids& solids, float tolerance) {
    const Pattern pattern = ReadPattern(paint, solids);
    const float softness = paint.Number("soft", 0, 0, 1000);
    // Neighbouring vertices mostly share a coat, and reading the recipe for each would be slow.
    Coat before, after = ReadCoat(paint, before);
    // Remembers only the last coat seen, and reads the recipe again when a vertex has a different
    // one.
    const auto change = [&](Coat coat) { return coat == before ? after : after = ReadCoat(paint, before = coat); };
    paint.RejectUnknownKeys();
    for (Surface& solid : solids) {
        // Hard, flat borders are cut exactly where they lie. A soft edge has no single plane to
        // cut at, so it takes the general way.
        if (softness == 0 && !pattern.borders.empty()) {
            RecoatSlices(solid, pattern.direction, pattern.borders, pattern.region, change);
        } else {
            Recoat(solid, pattern.region, change, pattern.feature, softness, tolerance);
        }
    }
}

}
