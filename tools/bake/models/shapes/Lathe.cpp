/*
 * Makes surfaces of revolution, the profiles to feed them, and rounded boxes. Lathe tidies its
 * profile, lets Shade attach normals and split hard corners, then sweeps the result into a grid.
 * Cut faces are added next and grooves are pressed in last, so the faces of a wedge are grooved
 * along with the rest. Profiles must run counter-clockwise for the normals to point outward, which
 * Lathe sees to by reversing those that don't.
 */
#include "tools/bake/models/shapes/Lathe.h"

#include "tools/bake/models/surface/Refine.h"

namespace Corvane::Bake {
namespace {

struct ProfilePoint {
    Vector3 at, normal;
};

/// Corners too sharp to shade smoothly come twice, once for each side.
std::vector<ProfilePoint> Shade(const Path& profile, bool closed) {
    const Path normals = FlatNormals(profile, closed);
    const size_t count = profile.size();
    std::vector<ProfilePoint> points;
    for (size_t i = 0; i < count; ++i) {
        const Vector3 at = profile[i];
        const Vector3 in = Unit(at - profile[(i + count - 1) % count]), out = Unit(profile[(i + 1) % count] - at);
        if (!closed && (i == 0 || i + 1 == count)) {
            // A nearly level end gets a normal straight up or down, so a flat base shades flat at
            // the axis, while a cone's tip keeps its slope.
            const bool isPointed = std::abs(normals[i].y) < 0.85f;
            // The turn is over about 73 degrees below this limit, so a right angle is split and a
            // 45 degree bevel is shaded smoothly.
            points.push_back({at, isPointed ? normals[i] : Vector3(0, Sign(normals[i].y), 0)});
        } else if (glm::dot(in, out) < 0.3f) {
            points.push_back({at, {in.y, -in.x, 0}});
            points.push_back({at, {out.y, -out.x, 0}});
        } else {
            points.push_back({at, normals[i]});
        }
    }
    // The grid doesn't wrap by itself, so the first point is repeated as the last row.
    if (closed) points.push_back(points.front());
    return points;
}

Vector3 Spin(Vector3 flat, float radians) {
    return Bearing(radians) * flat.x + Vector3(0, flat.y, 0);
}

void AddCutFace(Surface& surface, const Path& profile, float radians, Vector3 normal) {
    const Triangulation face = Triangulate({ToContour(profile)}, FillRule::NonZero);
    const auto base = static_cast<uint32_t>(surface.vertices.size());
    for (Vector2 point : face.points)
        surface.Add({.position = Spin({point, 0}, radians), .normal = normal, .uv = point});
    // Compares the way the triangles would face with the wanted normal, as the two cut faces look
    // opposite ways.
    const bool flip = glm::dot(glm::cross(Bearing(radians), Vector3(0, 1, 0)), normal) < 0;
    for (size_t i = 0; i < face.indices.size(); i += 3) {
        surface.AddTriangle(base + face.indices[i], base + face.indices[i + 1 + flip],
                            base + face.indices[i + 2 - flip]);
    }
}

}

float Ridges::Swell(float radians) const {
    // Gives 1 on a crest and 1 - depth in a groove: with 6 ridges of depth 0.18, 1 at 0 degrees
    // and 0.82 at 30.
    return count > 0 ? 1 - depth * (0.5f - 0.5f * std::cos(count * radians)) : 1;
}

int Ridges::Columns(float radius, float tolerance) const {
    const int smooth = ArcSteps(radius, 2 * Pi, tolerance, 6);
    if (count <= 0) return smooth + smooth % 2;
    const int perRidge = radius * depth < tolerance * 8 ? 3 : radius * depth < tolerance * 30 ? 4 : 6;
    // A multiple of the count, so that all grooves are sampled alike: 6 ridges with 20 smooth
    // steps and 3 per ridge give 24.
    return count * std::max(perRidge, (smooth + count - 1) / count);
}

Surface Lathe(Path profile, bool closed, float degrees, const Ridges& ridges, float tolerance) {
    if (!closed) {
        profile.insert(profile.begin(), {0, profile.front().y, 0});
        profile.push_back({0, profile.back().y, 0});
    }
    Extent extent;
    for (Vector3& point : profile) point.x = std::max(point.x, 0.0f), extent.Include(point);
    // A profile that already touched the axis now has doubled ends, which would have no direction
    // to take normals from.
    profile = Deduplicate(profile, closed);
    if (SignedArea(ToContour(profile)) < 0) std::ranges::reverse(profile);
    // Twisting bends straight sides, so they get a point about every 25 degrees of twist: with 90
    // degrees, an upright side as tall as the piece is cut in 4.
    if (ridges.twist != 0) profile = Densify(profile, std::max(extent.Size().y * 25 / std::abs(ridges.twist), 1e-3f));
    const auto twistAt = [&](float y) {
        return glm::radians(ridges.twist) * (y - extent.min.y) / std::max(extent.Size().y, 1e-6f);
    };

    // The sweep is centred on bearing Pi, which leaves the gap round bearing 0: 270 degrees run
    // from 45 to 315.
    const float sweep = glm::radians(degrees), start = degrees >= 360 ? Pi : Pi - sweep / 2;
    const int steps = std::max(2, int(std::ceil(ridges.Columns(extent.max.x, tolerance) * degrees / 360)));
    const std::vector<ProfilePoint> points = Shade(profile, closed);
    Path shaded;
    for (const ProfilePoint& point : points) shaded.push_back(point.at);
    const std::vector<float> mileage = Mileage(shaded);

    std::vector<SurfaceVertex> grid;
    for (size_t row = 0; row < points.size(); ++row) {
        // The last column lies on the first after a full turn but has u = 1 instead of 0, so the
        // texture doesn't run backwards across the seam.
        for (int step = 0; step <= steps; ++step) {
            const float angle = start + sweep * step / steps + twistAt(points[row].at.y);
            grid.push_back({.position = Spin(points[row].at, angle),
                            .normal = Spin(points[row].normal, angle),
                            .uv = {float(step) / steps, mileage[row] / mileage.back()}});
        }
    }
    Surface surface;
    surface.AddGrid(grid, steps + 1);
    if (degrees < 360) {
        AddCutFace(surface, profile, start, Bearing(start - Pi / 2));
        AddCutFace(surface, profile, start + sweep, Bearing(start + sweep + Pi / 2));
    }
    if (ridges.count > 0) {
        MoveVertices(surface, [&](Vector3 p) {
            // Taking off the twist and the start puts a crest on the first column, so the grooves
            // follow the grid lines.
            const float swell = ridges.Swell(BearingOf(p) - twistAt(p.y) - start);
            return p * Vector3(swell, 1, swell);
        });
    }
    return surface;
}

Path Hollow(const Path& profile, float wall, float tolerance) {
    const Path normals = FlatNormals(profile, false);
    Path section = profile;
    const Vector3 outward = normals.back(), onward(-outward.y, outward.x, 0);
    const int steps = ArcSteps(wall / 2, Pi, tolerance, 4);
    // Half a circle as wide as the wall rounds the rim. Both of its ends are left out, being the
    // last outer point and the first inner one.
    for (int step = 1; step < steps; ++step) {
        const float angle = Pi * step / steps;
        section.push_back(profile.back() + (outward * (std::cos(angle) - 1) + onward * std::sin(angle)) * (wall / 2));
    }
    // Inside a corner tighter than the wall the offset points cross over; those are too near the outer side.
    Contour outer = ToContour(profile);
    outer.insert(outer.end(), outer.rbegin(), outer.rend());
    // Offsetting needs points closer together than the wall, or a crossing over could go unnoticed
    // between two of them.
    const Path dense = Densify(profile, wall);
    const Path denseNormals = FlatNormals(dense, false);
    Path inner;
    // Runs backwards from the rim to the base, so the inner side carries on where the rim ends.
    for (size_t i = dense.size(); i-- > 0;) {
        const Vector3 point = dense[i] - denseNormals[i] * wall;
        if (point.x < -1e-5f || std::abs(SignedDistance({outer}, Vector2(point))) < wall * 0.9f) continue;
        const size_t kept = inner.size();
        // A point less than about 6 degrees off the last direction replaces the one before it,
        // which undoes most of the densifying.
        if (kept >= 2 && glm::dot(Unit(inner[kept - 1] - inner[kept - 2]), Unit(point - inner[kept - 1])) > 0.995f) {
            inner.pop_back();
        }
        inner.push_back(point);
    }
    section.insert(section.end(), inner.begin(), inner.end());
    return section;
}

Path OvalProfile(float radius, float height, float pointiness, float tolerance) {
    const int steps = ArcSteps(std::max(radius, height / 2), Pi, tolerance, 4);
    Path profile;
    for (int step = 0; step <= steps; ++step) {
        const float angle = Pi * step / steps, rise = -std::cos(angle);
        // The absolute value keeps rounding at the last angle from giving a radius just below
        // zero. With pointiness 0.2 the factor goes from 1.2 at the bottom to 0.8 at the top.
        profile.emplace_back(radius * std::abs(std::sin(angle)) * (1 - pointiness * rise), rise * height / 2, 0);
    }
    return profile;
}

Surface RoundedBox(Vector3 size, float round, float tolerance) {
    const Vector3 half = size / 2.0f;
    round = std::clamp(round, 0.0f, std::min({half.x, half.y, half.z}));
    // The surface lies `round` away from this smaller box, which is what makes its edges and
    // corners round.
    const Vector3 core = half - round;
    const int steps = round > 0 ? ArcSteps(round, Pi / 4, tolerance) : 0;
    // Along one axis: where each grid line meets the core, and how far it leans out over the rounded edge.
    const auto stations = [&](int axis) {
        std::vector<std::pair<float, float>> list;
        // Tangents of equal angles, up to 45 degrees, space the lines evenly over the arc. There
        // the lean reaches 1 and the neighbouring face takes over at the same points. Without
        // rounding, the lone zero avoids a division by `steps`.
        for (int i = -steps; i <= 0; ++i) list.emplace_back(-core[axis], i ? std::tan(Pi / 4 * i / steps) : 0);
        for (int i = 0; i <= steps; ++i) list.emplace_back(core[axis], i ? std::tan(Pi / 4 * i / steps) : 0);
        return list;
    };
    Surface surface;
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2, across = axis == 0 ? 2 : 0, up = axis == 1 ? 2 : 1;
        const float side = face % 2 ? -1 : 1;
        std::vector<SurfaceVertex> grid;
        for (const auto& [v, leanV] : stations(up)) {
            for (const auto& [u, leanU] : stations(across)) {
                Vector3 onCore, lean;
                onCore[axis] = side * core[axis], onCore[across] = u, onCore[up] = v;
                lean[axis] = side, lean[across] = leanU, lean[up] = leanV;
                const Vector3 position = onCore + Unit(lean) * round, within = 0.5f + position / size;
                grid.push_back({.position = position, .normal = Unit(lean), .uv = {within[across], within[up]}});
            }
        }
        surface.AddGrid(grid, 2 * steps + 2);
    }
    return surface;
}

}
