/*
 * Picks random points on a surface, evenly by area and well apart. Sprinkle turns random numbers
 * into points on triangles, and SpreadOut keeps the draws that have the most room.
 */
#include "tools/bake/models/surface/Sprinkle.h"

namespace Corvane::Bake {

std::vector<SurfaceVertex> SpreadOut(int count, const std::function<SurfaceVertex()>& draw) {
    constexpr int Candidates = 12;
    std::vector<SurfaceVertex> places;
    while (std::ssize(places) < count) {
        SurfaceVertex best;
        float mostRoom = -1;
        for (int i = 0; i < Candidates; ++i) {
            const SurfaceVertex candidate = draw();
            float room = Infinity;
            for (const SurfaceVertex& place : places)
                room = std::min(room, LengthSquared(place.position - candidate.position));
            // The winner is the draw whose nearest chosen place is farthest away. With nothing
            // chosen yet, the first draw wins.
            if (room > mostRoom) best = candidate, mostRoom = room;
        }
        places.push_back(best);
    }
    return places;
}

std::vector<SurfaceVertex> Sprinkle(const Surface& surface, int count, Random& random) {
    const auto corner = [&](size_t triangle, int i) { return surface.vertices[surface.indices[triangle * 3 + i]]; };
    std::vector<float> areaUpTo;
    float area = 0;
    for (size_t t = 0; t < surface.TriangleCount(); ++t) {
        const Vector3 first = corner(t, 0).position;
        areaUpTo.push_back(area += Length(Cross(corner(t, 1).position - first, corner(t, 2).position - first)));
    }
    if (area <= 0) return {};
    return SpreadOut(count, [&] {
        // Triangles with doubled areas 1 and 3 give the sums 1 and 4, so the second is hit three
        // times as often.
        const size_t t = std::ranges::lower_bound(areaUpTo, random.Value() * area) - areaUpTo.begin();
        const SurfaceVertex onEdge = Mix(corner(t, 1), corner(t, 2), random.Value());
        // The square root makes up for the triangle narrowing towards corner 0, where points would
        // otherwise crowd.
        return Mix(corner(t, 0), onEdge, std::sqrt(random.Value()));
    });
}

}
