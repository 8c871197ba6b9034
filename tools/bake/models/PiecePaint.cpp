#include "engine/geometry/Noise3.h"
#include "tools/bake/models/Piece.h"
#include "tools/bake/models/surface/Sprinkle.h"

namespace Corvane::Bake {
namespace {

struct Pattern {
    Region region;
    /// The size of its smallest part.
    float feature;
};

/// Negative in the first `share` of every `period`.
float Alternate(float position, float period, float share) {
    return std::abs(Repeat(position + period / 2, period) - period / 2) - period * share / 2;
}

Pattern Spots(std::vector<Vector3> centres, float radius) {
    const auto region = [=](Vector3 point) {
        float nearest = Infinity;
        for (Vector3 centre : centres) nearest = std::min(nearest, LengthSquared(point - centre));
        return std::sqrt(nearest) - radius;
    };
    return {region, radius * 1.5f};
}

Pattern ReadPattern(const Recipe& paint, const Solids& solids) {
    const float size = Measure(solids).Longest();
    const auto direction = [&] {
        const auto axis = paint.Find("axis");
        return !axis ? Axis::Up : axis->IsList() ? Unit(axis->Point()) : glm::mat3(1)[axis->Choice({"x", "y", "z"})];
    };
    const auto seed = [&] { return uint32_t(paint.Number("seed", 0, 0, 1e6f)); };

    if (const auto above = paint.Find("above")) {
        return {[level = above->Number(), up = direction()](Vector3 p) { return level - Dot(p, up); }, size};
    }
    if (const auto below = paint.Find("below")) {
        return {[level = below->Number(), up = direction()](Vector3 p) { return Dot(p, up) - level; }, size};
    }
    if (const auto spot = paint.Find("spot")) return Spots({spot->Point()}, paint.Get("radius").Positive());
    if (const auto within = paint.Find("within")) {
        const float radius = within->Positive();
        return {[=, up = direction()](Vector3 p) { return Length(p - up * Dot(p, up)) - radius; }, radius};
    }
    if (const auto dots = paint.Find("dots")) {
        Random random(seed());
        std::vector<Vector3> centres;
        for (const SurfaceVertex& place : Sprinkle(Merge(solids), dots->Count(500), random))
            centres.push_back(place.position);
        return Spots(centres, paint.Number("radius", size / 16, 1e-4f, 1000));
    }
    if (const auto bands = paint.Find("bands")) {
        const float period = bands->Positive(), share = paint.Number("share", 0.5f, 0, 1);
        return {[=, up = direction()](Vector3 p) { return Alternate(Dot(p, up), period, share); }, period / 4};
    }
    if (const auto stripes = paint.Find("stripes")) {
        const float period = 2 * Pi / stripes->Count(100), share = paint.Number("share", 0.5f, 0, 1);
        const float slant = paint.Number("twist", 0) * DegToRad / std::max(Measure(solids).Size().y, 1e-6f);
        const auto region = [=](Vector3 p) {
            return Alternate(BearingOf(p) - p.y * slant, period, share) * std::max(std::hypot(p.x, p.z), 1e-4f);
        };
        return {region, size * period / 8};
    }
    if (const auto patches = paint.Find("patches")) {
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
            return std::max(SignedDistance(outline, flat), fromAbove ? centre.y - p.y : p.z - centre.z);
        };
        return {region, size / 12};
    }
    paint.Fail("paint needs a pattern: above, below, band, spot, within, dots, bands, stripes, patches or figure");
}

/// Straight borders are cut exactly and need no extra vertices, so a band is painted as the overlap of two of them.
Pattern ReadBand(const Recipe& band, const Recipe& paint, Solids& solids, float tolerance) {
    const std::vector<float> levels = band.Numbers(2, 2);
    const auto axis = paint.Find("axis");
    const int up = axis ? axis->Choice({"x", "y", "z"}) : 1;
    const float middle = (levels[0] + levels[1]) / 2, half = std::abs(levels[1] - levels[0]) / 2;
    for (Surface& solid : solids) {
        Recoat(solid, [=](Vector3 p) { return p[up] - middle; }, std::identity(), Infinity, 0, tolerance);
    }
    return {[=](Vector3 p) { return std::abs(p[up] - middle) - half; }, Infinity};
}

}

void ApplyPaint(const Recipe& paint, Solids& solids, float tolerance) {
    const auto band = paint.Find("band");
    const Pattern pattern = band ? ReadBand(*band, paint, solids, tolerance) : ReadPattern(paint, solids);
    const float softness = paint.Number("soft", 0, 0, 1000);
    // Neighbouring vertices mostly share a coat, and reading the recipe for each would be slow.
    Coat before, after = ReadCoat(paint, before);
    const auto change = [&](Coat coat) { return coat == before ? after : after = ReadCoat(paint, before = coat); };
    paint.RejectUnknownKeys();
    for (Surface& solid : solids) Recoat(solid, pattern.region, change, pattern.feature, softness, tolerance);
}

}
