/*
 * Gives the vertices of a model their texture coordinates in the chosen layout. Layouts with seams
 * call SeparateGroups, which copies vertices so that each side of a seam can have its own uv; it
 * replaces the vertex list but keeps the order of the triangles, so triangle numbers stay valid.
 * Unique gathers triangles into charts by direction, flattens each chart along its axis and packs
 * them into a square. The other layouts work from the extent of the whole model, so its solids
 * share one picture.
 */
#include "tools/bake/models/surface/Unwrap.h"

#include <map>
#include <numeric>

namespace Corvane::Bake {
namespace {

Vector3 Facing(const Surface& solid, size_t triangle) {
    const auto corner = [&](int i) { return solid.vertices[solid.indices[triangle * 3 + i]].position; };
    return Unit(glm::cross(corner(1) - corner(0), corner(2) - corner(0)),
                solid.vertices[solid.indices[triangle * 3]].normal);
}

/// Gives each group of triangles its own vertices, and returns the group of every vertex.
std::vector<size_t> SeparateGroups(Surface& solid, const std::vector<size_t>& groupOfTriangle) {
    const std::vector<SurfaceVertex> shared = std::exchange(solid.vertices, {});
    std::map<std::pair<uint32_t, size_t>, uint32_t> copies;
    std::vector<size_t> groupOfVertex;
    for (size_t i = 0; i < solid.indices.size(); ++i) {
        // A vertex used by groups 0 and 4 becomes two. Add and push_back go in step, so entry v of
        // the result belongs to vertex v. Vertices that no triangle uses disappear.
        const auto [copy, isNew] = copies.try_emplace({solid.indices[i], groupOfTriangle[i / 3]});
        if (isNew) {
            copy->second = solid.Add(shared[solid.indices[i]]);
            groupOfVertex.push_back(groupOfTriangle[i / 3]);
        }
        solid.indices[i] = copy->second;
    }
    return groupOfVertex;
}

/// 0..5: twice the axis that the triangle faces most, plus one when it faces down that axis.
int MainDirection(Vector3 facing) {
    const Vector3 amount = glm::abs(facing);
    // The margins settle near ties in favour of the later axis, so that small rounding errors
    // don't scatter a 45 degree slope over two directions: (0.707, 0, 0.707) gives axis 2.
    const int axis = amount.x > std::max(amount.y, amount.z) + 1e-3f ? 0 : amount.y > amount.z + 1e-3f ? 1 : 2;
    return axis * 2 + (facing[axis] < 0);
}

/// Patches of touching triangles with the same main direction; each is named after one of its triangles.
std::vector<size_t> FindCharts(const Surface& solid) {
    std::vector<size_t> parent(solid.TriangleCount());
    std::iota(parent.begin(), parent.end(), 0);
    const auto root = [&](size_t triangle) {
        while (parent[triangle] != triangle) triangle = parent[triangle] = parent[parent[triangle]];
        return triangle;
    };
    std::map<std::array<int, 4>, size_t> firstAtCorner;
    for (size_t i = 0; i < solid.indices.size(); ++i) {
        // Corners are matched by rounded position and not by index, so triangles join even where
        // they have separate vertices at the same point.
        const glm::ivec3 at(glm::round(solid.vertices[solid.indices[i]].position * 1e5f));
        const int direction = MainDirection(Facing(solid, i / 3));
        const size_t neighbour = firstAtCorner.try_emplace({at.x, at.y, at.z, direction}, i / 3).first->second;
        parent[root(i / 3)] = root(neighbour);
    }
    // Each entry must name the root itself, because PackCharts uses it both as the chart's key and
    // as the triangle whose facing picks the projection.
    for (size_t triangle = 0; triangle < parent.size(); ++triangle) parent[triangle] = root(triangle);
    return parent;
}

struct Chart {
    Extent extent;
    Vector2 place{0};
};

/// Lays the charts on shelves inside a square; false when they don't fit.
bool Shelve(const std::vector<Chart*>& tallestFirst, float side) {
    // The gutter is 1/128 of the side for up to 1024 charts and less beyond, such as 1/256 for
    // 4096. Because it shrinks with the count, the gutters alone can't fill the sheet, and a large
    // enough side fits.
    const float gutter = side / std::max(128.0f, 4 * std::sqrt(float(tallestFirst.size())));
    Vector2 cursor(gutter);
    float shelfHeight = 0;
    for (Chart* chart : tallestFirst) {
        const Vector2 size = Vector2(chart->extent.Size()) + gutter;
        // A new shelf starts above the first and tallest chart of the last one, which is why the
        // order matters.
        if (cursor.x + size.x > side) cursor = {gutter, cursor.y + std::exchange(shelfHeight, 0)};
        if (cursor.x + size.x > side || cursor.y + size.y > side) return false;
        chart->place = cursor;
        cursor.x += size.x;
        shelfHeight = std::max(shelfHeight, size.y);
    }
    return true;
}

void PackCharts(Solids& solids) {
    std::map<std::pair<size_t, size_t>, Chart> charts;
    std::vector<std::pair<SurfaceVertex*, Chart*>> members;
    for (size_t s = 0; s < solids.size(); ++s) {
        const std::vector<size_t> chartOfVertex = SeparateGroups(solids[s], FindCharts(solids[s]));
        for (size_t v = 0; v < chartOfVertex.size(); ++v) {
            SurfaceVertex& vertex = solids[s].vertices[v];
            const int axis = MainDirection(Facing(solids[s], chartOfVertex[v])) / 2;
            vertex.uv = {vertex.position[axis == 0 ? 2 : 0], vertex.position[axis == 1 ? 2 : 1]};
            Chart& chart = charts[{s, chartOfVertex[v]}];
            chart.extent.Include({vertex.uv, 0});
            // These pointers last because the solid gets no more vertices after SeparateGroups,
            // and because a map doesn't move its entries.
            members.emplace_back(&vertex, &chart);
        }
    }
    std::vector<Chart*> order;
    for (auto& [key, chart] : charts) order.push_back(&chart);
    std::ranges::stable_sort(order, std::greater(), [](Chart* chart) { return chart->extent.Size().y; });
    float side = 1e-3f;
    while (!Shelve(order, side)) side *= 1.03f;
    for (auto [vertex, chart] : members) vertex->uv = (vertex->uv - Vector2(chart->extent.min) + chart->place) / side;
}

void Drape(Surface& solid, const Extent& extent) {
    const Vector3 centre = extent.Centre(), half = glm::max(extent.Size() / 2.0f, 1e-6f);
    const auto local = [&](Vector3 position) { return (position - centre) / half; };
    const auto fromTop = [](Vector3 p) { return std::atan2(std::hypot(p.x, p.z), p.y); };
    constexpr float Hem = Pi * 0.8f;

    std::vector<size_t> isUnderside(solid.TriangleCount());
    for (size_t i = 0; i < solid.indices.size(); ++i) {
        // One corner past the hem, 144 degrees from the top, sends the whole triangle to the
        // underside, so the vertices that remain stay within the main disc.
        isUnderside[i / 3] |= fromTop(local(solid.vertices[solid.indices[i]].position)) > Hem;
    }
    // The cloth hangs as far over the side as the side is tall, so that texels are about square there.
    const float radius = (half.x + half.z) / 2, drop = 2 * half.y;
    // The pieces meet at 45 and 135 degrees. With radius 10 and drop 4, the angles 45, 90 and 135
    // give 10, 12 and 14; the underside is squeezed and would reach just 16.5 at 180.
    const auto fromMiddle = [&](float angle) {
        if (angle < Pi / 4) return radius * std::tan(angle);
        if (angle < Pi * 3 / 4) return radius + drop * (1 - 1 / std::tan(angle)) / 2;
        return radius + drop + radius * (1 + std::tan(angle)) / 4;
    };
    const std::vector<size_t> underside = SeparateGroups(solid, isUnderside);
    for (size_t v = 0; v < solid.vertices.size(); ++v) {
        const Vector3 p = local(solid.vertices[v].position), outward = Unit({p.x, 0, p.z}, Vector3(0));
        const Vector2 direction(outward.x, outward.z);
        // The underside's disc has its centre at 0.08 and a radius of at most 0.07, the main one
        // 0.5 and 0.49. The centres are 0.594 apart, more than the 0.56 of both radii, so the
        // discs don't overlap.
        solid.vertices[v].uv = underside[v] ? 0.08f + direction * 0.07f * (1 - fromTop(p) / Pi)
                                            : 0.5f + direction * 0.49f * fromMiddle(fromTop(p)) / fromMiddle(Hem);
    }
}

/// Where the sides run, from the foot to the brim: the height between the points that face outwards, so that a sheet
/// laid round a layer covers its side from top to bottom, and not its rounded edges as well.
std::pair<float, float> SideBand(const Solids& solids, const Extent& extent) {
    float low = TriangleTree::Anywhere, high = -TriangleTree::Anywhere;
    for (const Surface& solid : solids) {
        for (const SurfaceVertex& vertex : solid.vertices) {
            // Skips normals that point more than about 33 degrees up or down.
            if (std::abs(Unit(vertex.normal).y) >= 0.55f) continue;
            low = std::min(low, vertex.position.y), high = std::max(high, vertex.position.y);
        }
    }
    // A flat model, or one with no such normals, uses its full height.
    if (high - low < 1e-6f) return {extent.min.y, extent.max.y};
    return {low, high};
}

void WrapAround(Surface& solid, const Extent& extent, std::pair<float, float> band, float turns) {
    const auto turn = [&](Vector3 position) { return 0.5f + BearingOf(position - extent.Centre()) / (2 * Pi); };
    std::vector<size_t> spansSeam;
    for (size_t i = 0; i < solid.indices.size(); i += 3) {
        const auto at = [&](int corner) { return turn(solid.vertices[solid.indices[i + corner]].position); };
        const auto [least, most] = std::minmax({at(0), at(1), at(2)});
        // Corners at 0.98 and 0.02 are 0.96 apart, so the triangle crosses the back, where the
        // turn jumps from 1 to 0.
        spansSeam.push_back(most - least > 0.5f);
    }
    const std::vector<size_t> onSeam = SeparateGroups(solid, spansSeam);
    const auto [low, high] = band;
    for (size_t v = 0; v < solid.vertices.size(); ++v) {
        const Vector3 position = solid.vertices[v].position;
        const float u = turn(position);
        // In the copies made for those triangles 0.02 becomes 1.02, so the picture runs on across
        // the seam instead of back through its whole width.
        solid.vertices[v].uv = {(u + float(onSeam[v] && u < 0.5f)) * turns,
                                std::clamp((position.y - low) / std::max(high - low, 1e-6f), 0.0f, 1.0f)};
    }
}

}

void Unwrap(Solids& solids, UvLayout layout, float turns) {
    if (layout == UvLayout::Unique) return PackCharts(solids);
    const Extent extent = Measure(solids);
    const std::pair<float, float> band = SideBand(solids, extent);
    for (Surface& solid : solids) {
        if (layout == UvLayout::Drape) Drape(solid, extent);
        if (layout == UvLayout::Around) WrapAround(solid, extent, band, turns);
        // Pieces keeps the uvs that it came with.
        if (layout != UvLayout::Top && layout != UvLayout::Front) continue;
        for (SurfaceVertex& vertex : solid.vertices) {
            const Vector3 within = (vertex.position - extent.min) / glm::max(extent.Size(), 1e-6f);
            vertex.uv = {within.x, layout == UvLayout::Top ? within.z : within.y};
        }
    }
}

}
