/*
 * Builds cake toppings in two ways. Poured icing is a distance field, negative inside, which
 * FieldSurface turns into triangles: a coat round the plan is cut off at a hem and let through
 * lower down where drips hang. Piped cream is a hand-shaped curve, spun by Lathe or thickened by
 * Tube, then shifted in height to sit centred on the origin.
 */
#include "tools/bake/models/shapes/Confections.h"

#include "engine/geometry/Noise3.h"
#include "tools/bake/models/shapes/Blend.h"

namespace Corvane::Bake {
namespace {

struct Drip {
    Vector2 place;
    float length, radius;
};

std::vector<Drip> ScatterDrips(const Outline& plan, const IcingStyle& style) {
    // The drips hang from the contour with the largest signed area, so the plan needs at least
    // one. Repeating its first point lets Mileage and Along cover the closing side too.
    Path edge = ToPath(std::ranges::max(plan, {}, SignedArea));
    edge.push_back(edge.front());
    // One drip per 5.6 thicknesses of edge: at thickness 0.025 that is 0.14, so an edge of length
    // 2 gets 14.
    const int count = style.drips >= 0 ? style.drips : int(Mileage(edge).back() / (style.thickness * 5.6f));
    std::vector<Drip> drips;
    for (int i = 0; i < count; ++i) {
        const Vector3 luck = Noise3({i, 0, 0}, style.seed);
        // Long and short take turns, since chance alone leaves runs of look-alikes.
        const float reach = (i % 2 ? 0.58f : 0.86f) + 0.14f * luck.y;
        drips.push_back({Vector2(Along(edge, (i + 0.5f + 0.17f * luck.x) / count).first), style.length * reach,
                         style.thickness * (1.3f + 0.14f * luck.z)});
    }
    return drips;
}

Surface Centred(Surface surface) {
    const float middle = Measure({surface}).Centre().y;
    for (SurfaceVertex& vertex : surface.vertices) vertex.position.y -= middle;
    return surface;
}

}

Surface Icing(const Outline& plan, const IcingStyle& style, float tolerance) {
    const std::vector<Drip> drips = ScatterDrips(plan, style);
    const float thickness = style.thickness, hem = style.round + thickness * 0.4f;
    const auto field = [&](Vector3 point) {
        const Vector2 flat(point.x, point.z);
        // The cake, grown by the icing's thickness: less at the side, where it has run thin.
        const float radius = style.round + thickness * 0.7f;
        // Puts the side of the coat 0.7 thicknesses outside the plan and its top one thickness
        // above y = 0, joined by an arc of `radius`.
        const Vector2 corner = Vector2(SignedDistance(plan, flat) - thickness * 0.7f, point.y - thickness) + radius;
        const float coat = glm::length(glm::max(corner, 0.0f)) + std::min(std::max(corner.x, corner.y), 0.0f) - radius;

        // The coat is kept above the hem and inside the drips, which are rods standing in the cake's side.
        float kept = -point.y - hem;
        for (const Drip& drip : drips) {
            const Vector2 across = flat - drip.place;
            // Beyond 8 thicknesses a drip is far outside the 1.7 over which shapes blend here, so
            // skipping it saves time without moving the surface.
            if (glm::dot(across, across) > 64 * thickness * thickness) continue;
            const float below = std::max(-point.y - drip.length + drip.radius, 0.0f);
            kept = SmoothMin(kept, glm::length(Vector3(across, below)) - drip.radius, thickness * 1.7f);
        }
        // Negating both sides turns the smooth minimum into a smooth maximum, which keeps what
        // lies in both the coat and the kept region.
        return -SmoothMin(-coat, -kept, thickness * 0.7f);
    };
    Extent extent;
    for (const Contour& contour : plan) {
        for (Vector2 point : contour) {
            extent.Include(Vector3(point.x, 0, point.y) + thickness * 2);
            extent.Include(Vector3(point.x, -std::max(style.length, hem), point.y) - thickness * 2);
        }
    }
    // The floor on the cell size keeps a thin coat on a wide cake to about 260 cells along its
    // longest side.
    return FieldSurface(field, extent, std::max(thickness / 3.2f, extent.Longest() / 260), tolerance * 0.7f);
}

Surface Dollop(float radius, float height, const Ridges& ridges, float tolerance) {
    Path profile{{0.6f, 0, 0}, {1, 0.24f, 0}, {0.66f, 0.56f, 0}, {0.24f, 0.8f, 0}, {0.04f, 1, 0}};
    for (Vector3& point : profile) point *= Vector3(radius, height, 0);
    return Centred(Lathe(Spline(profile, false, tolerance * 1.5f), false, 360, ridges, tolerance));
}

Surface Swirl(float radius, float height, float turns, const Ridges& ridges, float tolerance) {
    const float rope = std::min(radius * 0.42f, height * 0.3f);
    Path coil = Helix(radius - rope, 0, 1, turns, tolerance);
    for (Vector3& point : coil) {
        // The first turn lies nearly flat and the last one climbs to a peak.
        const float t = point.y;
        // At t = 0.5 the rope is at about 0.27 of its climb, since the steep term hardly counts
        // until t nears 1.
        point.y = (height - rope * 1.2f) * (0.75f * std::pow(t, 1.5f) + 0.25f * std::pow(t, 14.0f));
    }
    const std::vector<float> radii{rope * 0.8f, rope, rope, rope, rope * 0.95f, rope * 0.9f, rope * 0.8f, rope * 0.2f};
    return Centred(Tube(coil, false, radii, ridges, tolerance * 1.5f));
}

}
