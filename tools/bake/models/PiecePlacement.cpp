/*
 * Turns a piece's placement options into one matrix per copy, starting from a single identity
 * matrix. PlaceCopies multiplies that list by the pattern of each option in turn, a later pattern
 * acting outside the earlier ones, so the order of its steps decides the result. Settling on
 * earlier pieces, or sticking to them, comes last, because the rays need each copy's final
 * sideways position. One seeded generator serves both scatter and variation, so the number and
 * order of its draws are part of the result.
 */
#include "tools/bake/models/Piece.h"
#include "tools/bake/models/surface/Sprinkle.h"

namespace Corvane::Bake {
namespace {

using Places = std::vector<Matrix4>;

constexpr int MostCopies = 2000;

Matrix4 Pose(Vector3 position, Quaternion rotation = {}) {
    return ComposeMatrix(position, rotation, Vector3(1));
}

/// Every one of `inner` at every one of `outer`.
Places Combine(const Places& outer, const Places& inner) {
    // The right-hand matrix acts first, so a copy is posed by `inner` and then carried along by
    // `outer`. A row of 3 inside a ring of 4 gives 12 places.
    Places places;
    for (const Matrix4& first : inner) {
        for (const Matrix4& second : outer) places.push_back(second * first);
    }
    return places;
}

Places Row(const Recipe& row) {
    const std::vector<Recipe> items = row.Items();
    if (items.size() != 2) row.Fail("expected [count, step], where the step is a distance along x or [x, y, z]");
    const int count = items[0].Count(MostCopies);
    const Vector3 step = items[1].IsList() ? items[1].Point() : Vector3(items[1].Number(), 0, 0);
    Places places;
    // Centres the row on the origin: 3 copies with a step of 2 stand at -2, 0 and 2.
    for (int i = 0; i < count; ++i) places.push_back(Pose(step * (i - (count - 1) / 2.0f)));
    return places;
}

Places Grid(const Recipe& grid) {
    const Vector3 counts = glm::round(grid.Get("count").Size()), step = grid.Get("step").Point();
    const float stagger = grid.Number("stagger", 0);
    if (counts.x * counts.y * counts.z > MostCopies) grid.Fail("too many copies");
    if (counts.x * counts.y * counts.z < 1) grid.Fail("every count must be at least 1");
    grid.RejectUnknownKeys();
    Places places;
    for (int z = 0; z < counts.z; ++z) {
        for (int y = 0; y < counts.y; ++y) {
            for (int x = 0; x < counts.x; ++x) {
                // Neighbouring rows and layers shift opposite ways by half the stagger, which
                // keeps the grid centred. With 0.5 they move by -0.25 and 0.25 of a step, so they
                // end up half a step apart.
                const float shift = stagger * ((y + z) % 2 - 0.5f);
                places.push_back(Pose(step * (Vector3(x + shift, y, z) - (counts - 1.0f) / 2.0f)));
            }
        }
    }
    return places;
}

Places AlongPath(const Recipe& along) {
    const Recipe points = along.Get("path");
    // Only the first stroke of a figure is followed. Its options, such as `size`, come from the
    // `along` map itself.
    const Stroke figure = points.IsList() ? Stroke() : ReadFigure(points, along).front();
    const bool closed = along.Flag("closed") || figure.closed;
    Path path = points.IsList() ? Spline(ReadPoints(points), closed, 2e-4f) : ToPath(figure.points);
    if (along.Flag("flat")) {
        // A quarter turn about x, which lays an upright figure on the ground: [1, 2, 0] becomes
        // [1, 0, 2].
        for (Vector3& point : path) point = {point.x, -point.z, point.y};
    }
    // Without the first point repeated, no copies would stand between the last point and the
    // first.
    if (closed) path.push_back(path.front());
    if (path = Deduplicate(path, false); path.size() < 2) points.Fail("a path needs two different points");
    const int count = along.Get("count").Count(MostCopies);
    along.RejectUnknownKeys();
    Places places;
    for (int i = 0; i < count; ++i) {
        // A closed path leaves out its end, which is also its start: 4 copies stand at 0, 0.25,
        // 0.5 and 0.75. An open one keeps half a gap at both ends: 0.125, 0.375, 0.625 and 0.875.
        const auto [position, direction] = Along(path, closed ? float(i) / count : (i + 0.5f) / count);
        // The copy turns about the vertical first and then tilts from this level direction to the
        // real one, so it does not roll sideways. A vertical path has no level direction, and x
        // stands in.
        const Vector3 level = Unit({direction.x, 0, direction.z}, Axis::Right);
        places.push_back(
            Pose(position, FromToRotation(level, direction) * AngleAxis(90 - BearingOf(level) * RadToDeg, Axis::Up)));
    }
    return places;
}

struct Ring {
    Places places;
    /// Without a radius the piece goes round its group's axis, from wherever it is.
    bool orbits;
};

Ring ReadRing(const Recipe& ring) {
    const bool full = ring.IsMap();
    const std::vector<Recipe> items = full ? std::vector{ring.Get("count")} : ring.Items();
    if (items.empty() || items.size() > 2) ring.Fail("expected a count, [count, radius] or {count, radius, arc, axis}");
    const int count = items[0].Count(MostCopies);
    const float radius = full ? ring.Number("radius", 0) : items.size() > 1 ? items[1].Number() : 0;
    const float arc = full ? ring.Number("arc", 360, 0, 360) : 360;
    const auto axisName = full ? ring.Find("axis") : std::nullopt;
    const int axis = axisName ? axisName->Choice({"x", "y", "z"}) : 1;
    ring.RejectUnknownKeys();
    Places places;
    for (int i = 0; i < count; ++i) {
        // A full circle leaves out 360 degrees, where the last copy would cover the first. A
        // shorter arc includes both ends: 3 copies over 90 degrees stand at -45, 0 and 45. A
        // single copy takes 0, which avoids dividing by zero.
        const float degrees = arc == 360 ? 360.0f * i / count : count > 1 ? arc * (float(i) / (count - 1) - 0.5f) : 0;
        // The offset must not lie along the axis, or turning would not move it; that is why y
        // needs another direction than x and z.
        places.push_back(Pose({}, AngleAxis(-degrees, glm::mat3(1)[axis])) *
                         Pose((axis == 1 ? Axis::Back : Axis::Up) * radius));
    }
    return {places, radius == 0};
}

Places Scatter(const Recipe& scatter, const Solids& previous, Random& random) {
    const bool full = scatter.IsMap();
    const int count = (full ? scatter.Get("count") : scatter).Count(MostCopies);
    const auto option = [&](std::string_view key) { return full ? scatter.Find(key) : std::nullopt; };
    const auto radius = option("radius"), size = option("size"), over = option("over");
    scatter.RejectUnknownKeys();

    std::vector<SurfaceVertex> spots;
    if (radius || size) {
        spots = SpreadOut(count, [&] {
            if (size)
                return SurfaceVertex{size->Point() * (Vector3{random.Value(), random.Value(), random.Value()} - 0.5f)};
            const Vector2 flat = random.InsideUnitCircle() * radius->Positive();
            return SurfaceVertex{{flat.x, 0, flat.y}};
        });
    } else {
        const int part = over ? over->Choice({"top", "side", "front", "all"}) : 0;
        Surface ground = Merge(previous);
        ground.KeepTriangles([&](const SurfaceVertex& a, const SurfaceVertex& b, const SurfaceVertex& c) {
            const Vector3 facing = Unit(a.normal + b.normal + c.normal);
            // 0.55 is the cosine of about 57 degrees: a triangle that leans less than that from
            // level, facing up, counts as top.
            return std::array{facing.y > 0.55f, std::abs(facing.y) < 0.55f, facing.z < -0.55f, true}[part];
        });
        spots = Sprinkle(ground, count, random);
        if (spots.empty())
            scatter.Fail("nothing to scatter over: put a piece before this one, or give a radius or size");
    }
    Places places;
    for (const SurfaceVertex& spot : spots) {
        places.push_back(Pose(spot.position,
                              FromToRotation(Axis::Up, spot.normal) * AngleAxis(random.Range(0.0f, 360.0f), Axis::Up)));
    }
    return places;
}

void Vary(const Recipe& vary, Places& places, Random& random) {
    const auto amounts = [&](std::string_view key) {
        const auto given = vary.Find(key);
        return !given ? Vector3(0) : given->IsList() ? given->Point() : Vector3(given->Number());
    };
    const Vector3 at = amounts("at"), turn = amounts("turn");
    const float scale = vary.Number("scale", 0, 0, 0.95f);
    vary.RejectUnknownKeys();
    // Braces fix the order of the three draws, which the arguments of a call would not. All the
    // draws are made even where an amount is 0, so adding `turn` leaves the offsets as they were.
    const auto luck = [&] { return Vector3{random.Value(), random.Value(), random.Value()} * 2.0f - 1.0f; };
    for (Matrix4& place : places) {
        const Vector3 offset = at * luck(), degrees = turn * luck();
        place = place * ComposeMatrix(offset, FromEuler(degrees), Vector3(1 + scale * luck().x));
    }
}

/// Finds where things coming from outside would land on the pieces built so far.
class Landing {
public:
    explicit Landing(const Solids& earlier) : surface(Merge(earlier)), tree(surface.Bare()), extent(Measure(earlier)) {}

    std::optional<SurfaceVertex> From(Vector3 side, Vector3 through) const {
        // Far enough to start outside the pieces whatever point is given, so the first hit is on
        // their outer face.
        const float outside = Distance(through, extent.Centre()) + 2 * extent.Longest();
        const auto hit = tree.Raycast(through + side * outside, -side);
        return hit ? std::optional(surface.At(*hit)) : std::nullopt;
    }
    float HeightAt(Vector3 point) const {
        const auto hit = From(Axis::Up, point);
        return hit ? hit->position.y : extent.max.y;
    }

private:
    // Must stay declared before the tree, which the constructor builds from it.
    Surface surface;
    TriangleTree tree;
    Extent extent;
};

void SetDown(const Recipe& on, float foot, const Solids& earlier, Places& places) {
    if (on.IsNumber()) {
        // Raises the copy rather than setting its height: with a foot of -0.5 and `on: 2`, it goes
        // up by 2.5, and a height it already had is kept on top of that.
        for (Matrix4& place : places) place[3].y += on.Number() - foot;
        return;
    }
    on.Choice({"top"});
    if (earlier.empty()) on.Fail("there is no earlier piece to stand on");
    const Landing landing(earlier);
    for (Matrix4& place : places) place[3].y += landing.HeightAt(Vector3(place[3])) - foot;
}

void Stick(const Recipe& stick, const Solids& earlier, Places& places) {
    const size_t choice = stick.Choice({"front", "back", "left", "right", "top", "bottom", "side"});
    // In the order of the first six choices. The seventh, "side", is past the end of this array
    // and means straight out from the y axis.
    const Vector3 sides[] = {Axis::Back, Axis::Forward, Axis::Left, Axis::Right, Axis::Up, Axis::Down};
    if (earlier.empty()) stick.Fail("there is no earlier piece to stick to");
    const Landing landing(earlier);
    for (Matrix4& place : places) {
        const Vector3 position(place[3]);
        const Vector3 side = choice < std::size(sides) ? sides[choice] : Unit({position.x, 0, position.z}, Axis::Back);
        const auto spot = landing.From(side, position);
        if (!spot) stick.Fail(fmt::format("at {} it misses the earlier pieces", position));
        // Moves the copy to the origin, tilts it from the side to the surface normal there and
        // carries it to the spot, so its own rotation is kept.
        place = Pose(spot->position, FromToRotation(side, spot->normal)) * Pose(-position) * place;
    }
}

}

Places PlaceCopies(const Recipe& piece, const Solids& shape, const Solids& earlier, size_t previousCount) {
    const auto scatter = piece.Find("scatter"), vary = piece.Find("vary");
    Random random(scatter || vary ? ToInt(piece.Number("seed", 0, 0, 1e6f)) : 0);
    Places places{Matrix4(1)};
    const auto repeat = [&](const Places& pattern) {
        // Checked before multiplying, so that options which are each within the limit cannot
        // exceed it together.
        if (places.size() * pattern.size() > MostCopies) piece.Fail("too many copies");
        places = Combine(pattern, places);
    };
    if (const auto row = piece.Find("row")) repeat(Row(*row));
    if (const auto grid = piece.Find("grid")) repeat(Grid(*grid));
    if (const auto along = piece.Find("along")) repeat(AlongPath(*along));
    // Scatters over the last `previousCount` solids only, so that count must not exceed the size
    // of `earlier`.
    if (scatter) repeat(Scatter(*scatter, Solids(earlier.end() - previousCount, earlier.end()), random));
    const auto ringRecipe = piece.Find("ring");
    const Ring ring = ringRecipe ? ReadRing(*ringRecipe) : Ring{{Matrix4(1)}, false};
    // A ring with a radius is laid out before the piece is moved, so its centre moves too. One
    // without a radius comes after the move and swings the piece round the group's axis.
    if (!ring.orbits) repeat(ring.places);
    repeat({Pose(ReadPlace(piece))});
    if (ring.orbits) repeat(ring.places);
    if (vary) Vary(*vary, places, random);

    // Comes after the variation, so both halves share the same random changes. Each axis doubles
    // the copies: x and z give four.
    for (const Recipe& mirror : piece.List("mirror")) {
        Matrix4 flip(1);
        const int axis = mirror.Choice({"x", "y", "z"});
        flip[axis][axis] = -1;
        repeat({Matrix4(1), flip});
    }
    // Icing rests on the underside of its top, not on the tips of its drips.
    if (const auto on = piece.Find("on")) SetDown(*on, piece.Has("icing") ? 0 : Measure(shape).min.y, earlier, places);
    if (const auto stick = piece.Find("stick")) Stick(*stick, earlier, places);
    return places;
}

}
