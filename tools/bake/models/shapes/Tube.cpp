/*
 * Builds tubes by sweeping a ridged circle along a path, and makes coils and arcs that can serve
 * as such paths. Tube first gives the path enough points, then Thread sets a ring at each one with
 * its direction, radius and roll. An open tube gets the rings of Cap at both ends. The rings are
 * finally written out as rows of one grid, so they must stay in order from start to end.
 */
#include "tools/bake/models/shapes/Tube.h"

#include <glm/gtc/quaternion.hpp>

namespace Corvane::Bake {
namespace {

/// One cross-section. `lean` is how far its normals tip along the tube, -1..1.
struct Ring {
    Vector3 centre, forward, side;
    float radius, lean, roll, fraction;
};

// Draws a smooth curve through the radii, which must not be empty. Each inner radius takes its
// slope from its two neighbours. For {1, 3, 1} at 0.25, the straight line gives 2 and the curve
// adds 0.25. The floor keeps the radius above zero where the curve dips under it.
float RadiusAt(const std::vector<float>& radii, float fraction) {
    const int last = static_cast<int>(radii.size()) - 1;
    if (last == 0) return radii[0];
    const float place = std::clamp(fraction, 0.0f, 1.0f) * last;
    const int i = std::min(static_cast<int>(place), last - 1);
    const float t = place - i, from = radii[i], to = radii[i + 1];
    const float slopeFrom = i > 0 ? (to - radii[i - 1]) / 2 : to - from;
    const float slopeTo = i + 1 < last ? (radii[i + 2] - from) / 2 : to - from;
    const float curve = t * (1 - t) * ((slopeFrom - to + from) * (1 - t) - (slopeTo - to + from) * t);
    return std::max(std::lerp(from, to, t) + curve, 1e-4f);
}

std::vector<Ring> Thread(const Path& path, bool closed, const std::vector<float>& radii, float twist) {
    const std::vector<float> mileage = Mileage(path);
    const size_t last = path.size() - 1;
    std::vector<Ring> rings;
    // Slightly off the axes, so that a path running straight up still leaves something after the
    // part along `forward` is removed.
    Vector3 side(0.01f, 1, 0.02f);
    for (size_t i = 0; i <= last; ++i) {
        // A closed path repeats its first point at the end, so the neighbours across the joint are
        // one step further in. Both rings at the joint then get the same direction.
        const Vector3 before = path[i > 0    ? i - 1
                                    : closed ? last - 1
                                             : i],
                      after = path[i < last ? i + 1
                                   : closed ? 1
                                            : i];
        const Vector3 forward = Unit(after - before);
        // Carrying the side vector from ring to ring keeps the tube from spinning about its path.
        side = Unit(side - forward * glm::dot(side, forward), Unit(glm::cross(forward, Vector3(1, 0, 0))));
        const float fraction = mileage[i] / mileage.back();
        // Change of radius per unit of length. Where the tube widens the normals tip backwards: a
        // widening of 1 is 45 degrees and gives a lean of -0.71.
        const float widening =
            (RadiusAt(radii, fraction + 0.01f) - RadiusAt(radii, fraction - 0.01f)) / (0.02f * mileage.back());
        rings.push_back({path[i], forward, side, RadiusAt(radii, fraction), -std::sin(std::atan(widening)),
                         twist * fraction, fraction});
    }
    if (closed) {
        // Once round a loop, the carried side vector need not meet the first one. The angle
        // between them is spread over the length: with 30 degrees to make up, the ring halfway
        // rolls 15.
        const Ring first = rings.front();
        const float mismatch =
            std::atan2(glm::dot(glm::cross(side, first.side), first.forward), glm::dot(side, first.side));
        for (Ring& ring : rings) ring.roll += mismatch * ring.fraction;
    }
    return rings;
}

/// The rings of a rounded end, from the tube outwards; `direction` is 1 at its end and -1 at its start.
std::vector<Ring> Cap(const Ring& end, float direction, float tolerance) {
    const int steps = ArcSteps(end.radius, Pi / 2, tolerance, 2);
    std::vector<Ring> rings(steps, end);
    for (int step = 1; step <= steps; ++step) {
        Ring& ring = rings[step - 1];
        ring.lean = direction * std::sin(Pi / 2 * step / steps);
        ring.centre += end.forward * end.radius * ring.lean;
        // The tip is set to exactly zero, because the cosine of a rounded Pi / 2 is not.
        ring.radius *= step < steps ? std::cos(Pi / 2 * step / steps) : 0;
    }
    return rings;
}

}

Surface Tube(Path path, bool closed, const std::vector<float>& radii, const Ridges& ridges, float tolerance) {
    path = Deduplicate(path, closed);
    if (closed) path.push_back(path.front());
    const float length = Mileage(path).back();
    // Two radii make a plain taper that needs no rings in between; more of them make curves that
    // do.
    if (radii.size() > 2) path = Densify(path, length / (3.5f * (radii.size() - 1)));
    // The step is the length over which the ridges turn 40 degrees: a ninth of the tube for a
    // twist of 360.
    if (ridges.twist != 0) path = Densify(path, length * 40 / std::abs(ridges.twist));

    std::vector<Ring> rings = Thread(path, closed, radii, glm::radians(ridges.twist));
    if (!closed) {
        const std::vector<Ring> start = Cap(rings.front(), -1, tolerance), end = Cap(rings.back(), 1, tolerance);
        // Cap runs outwards from the tube, so the start cap goes in backwards, tip first.
        rings.insert(rings.begin(), start.rbegin(), start.rend());
        rings.insert(rings.end(), end.begin(), end.end());
    }
    const int steps = ridges.Columns(std::ranges::max(radii), tolerance);
    std::vector<SurfaceVertex> grid;
    for (const Ring& ring : rings) {
        // The last column repeats the first one's place with u = 1 instead of 0, so the texture
        // does not run backwards across the seam.
        for (int step = 0; step <= steps; ++step) {
            const float angle = 2 * Pi * step / steps, swell = ridges.Swell(angle);
            const Vector3 out = glm::angleAxis(angle + ring.roll, ring.forward) * ring.side;
            // The swell's relative change per radian, which tilts the normal away from the side
            // where a ridge rises.
            const float slope = (ridges.Swell(angle + 0.01f) - ridges.Swell(angle - 0.01f)) / (0.02f * swell);
            const Vector3 normal = Unit(out - glm::cross(ring.forward, out) * slope);
            grid.push_back({.position = ring.centre + out * ring.radius * swell,
                            .normal = Unit(normal * std::sqrt(1 - ring.lean * ring.lean) + ring.forward * ring.lean),
                            .uv = {float(step) / steps, ring.fraction}});
        }
    }
    Surface surface;
    surface.AddGrid(grid, steps + 1);
    return surface;
}

Path Helix(float bottomRadius, float topRadius, float height, float turns, float tolerance) {
    const float sweep = 2 * Pi * turns;
    // The wider end decides the number of steps, since it strays furthest from its chords.
    const int steps = ArcSteps(std::max(bottomRadius, topRadius), sweep, tolerance * 1.5f, 4);
    Path path;
    for (int step = 0; step <= steps; ++step) {
        const float t = float(step) / steps;
        path.push_back(Bearing(Pi + sweep * t) * std::lerp(bottomRadius, topRadius, t) + Vector3(0, height * t, 0));
    }
    return path;
}

Path Arc(float radius, float degrees, float tolerance) {
    const int steps = ArcSteps(radius, glm::radians(degrees), tolerance, 8);
    Path path;
    // Runs from minus half the angle to plus half: 90 degrees go from -45 to 45.
    for (int step = 0; step <= steps; ++step)
        path.push_back(Bearing(glm::radians(degrees) * (float(step) / steps - 0.5f)) * radius);
    return path;
}

}
