/*
 * Builds the solids of a piece or a group by recursion: BuildPiece hands lists to BuildGroup,
 * which calls it again for each item. The context goes down by value, so coat, slot, tolerance and
 * depth pass from a group to its pieces but never back or sideways. A single piece is shaped,
 * painted, warped and posed once by BuildPosedShape, and then copied to its places. The Read
 * functions turn recipe keys into coats, warps and matrices.
 */
#include "tools/bake/models/Piece.h"

#include "engine/geometry/Noise3.h"

namespace Corvane::Bake {
namespace {

// Lists take up a level as well as the pieces in them. The seventeenth level fails, which ends the
// recursion of a model that contains itself.
constexpr int DeepestNesting = 16;
constexpr size_t MostTriangles = 1'000'000;

// Gives 0, 1 or 2, which serves directly as an index into a vector.
int ReadAxis(const Recipe& recipe, std::string_view key, int fallback) {
    const auto axis = recipe.Find(key);
    return axis ? axis->Choice({"x", "y", "z"}) : fallback;
}

/// Curls the `along` axis towards the `towards` axis, keeping the shape's origin where it is.
Warp Bend(float radians, int along, int towards, float length) {
    // Chosen so that the whole length spans the angle: a length of 2 bent by 90 degrees gives a
    // radius of 1.27, and the far end lands 1.27 along and 1.27 across.
    const float radius = length / radians;
    return [=](Vector3 point) {
        // Both values are taken before the point is overwritten, as each new coordinate depends on
        // both old ones.
        const float angle = point[along] / radius, reach = radius - point[towards];
        point[along] = reach * std::sin(angle);
        point[towards] = radius - reach * std::cos(angle);
        return point;
    };
}

void Recolor(Solids& solids, Vector4 from, Vector4 to) {
    for (Surface& solid : solids) {
        for (SurfaceVertex& vertex : solid.vertices) {
            // An exact match is enough, since the colour was copied and not worked out again.
            // Parts with a colour of their own are left alone.
            if (vertex.coat.color == from) vertex.coat.color = to;
        }
    }
}

// The order of steps matters: paint is laid on the straight shape, so patterns bend along with it,
// and `fit` measures the warped shape, so `scale` and `turn` come on top of it.
Solids BuildPosedShape(const Recipe& piece, const PieceContext& context) {
    Solids shape = BuildShape(piece, context);
    if (Merge(shape).indices.empty()) piece.Fail("this piece has no surface; is it thinner than its detail can show?");
    for (const Recipe& paint : piece.List("paint")) ApplyPaint(paint, shape, context.tolerance);
    if (piece.Has("paint")) {
        // Finding the borders leaves many more vertices than they need.
        for (Surface& solid : shape) Coarsen(solid, context.tolerance * 0.3f);
    }
    if (const auto edge = piece.Find("even")) {
        // Edges are not asked to be shorter than a 200th of the shape, 0.02 for one 4 long, which
        // bounds the number of triangles.
        for (Surface& solid : shape) Subdivide(solid, std::max(edge->Positive(), Measure(shape).Longest() / 200));
    }
    if (const auto warps = ReadWarps(piece, Measure(shape)); !warps.empty()) {
        // The warps are joined into one function, so that the surface is deformed once and not
        // refined anew for each warp.
        const auto all = [&](Vector3 point) {
            for (const Warp& warp : warps) point = warp(point);
            return point;
        };
        for (Surface& solid : shape) Deform(solid, all, context.tolerance * 2);
    }
    if (const auto size = piece.Find("fit")) {
        Transform(shape, Matrix4(glm::mat3(size->Positive() / Measure(shape).Longest())));
    }
    Transform(shape, ReadPose(piece));
    return shape;
}

}

Coat ReadCoat(const Recipe& recipe, Coat coat) {
    if (const auto finish = recipe.Find("finish")) {
        // Gloss, metal and crumb.
        constexpr float Finishes[][3] = {{0.08f, 0, 0}, {0.35f, 0, 0}, {0.85f, 0, 0}, {0.7f, 1, 0}, {0.05f, 0, 1}};
        const auto& chosen = Finishes[finish->Choice({"matte", "satin", "glossy", "metal", "sponge"})];
        // The finish sets all three values first, and the single keys below may then override
        // them: `metal` with a gloss of 0.2 keeps its metal of 1.
        coat = {coat.color, chosen[0], chosen[1], chosen[2]};
    }
    if (const auto color = recipe.Find("color")) coat.color = color->Colors().front().ToVector();
    // Works on an inherited colour too, so a shade of 0.5 inside another of 0.5 gives a quarter.
    // Channels stop at 1, and the fourth one is left as it is.
    coat.color = Vector4(glm::min(Vector3(coat.color) * recipe.Number("shade", 1, 0, 4), 1.0f), coat.color.w);
    coat.gloss = recipe.Number("gloss", coat.gloss, 0, 1);
    coat.metal = recipe.Number("metal", coat.metal, 0, 1);
    coat.crumb = recipe.Number("crumb", coat.crumb, 0, 1);
    return coat;
}

std::vector<Warp> ReadWarps(const Recipe& recipe, const Extent& extent) {
    std::vector<Warp> warps;
    // The lower limit keeps a flat shape from causing a division by zero in `rise`, which runs
    // from 0 at the bottom to 1 at the top.
    const Vector3 size = glm::max(extent.Size(), 1e-6f);
    const auto rise = [=](Vector3 point) { return (point.y - extent.min.y) / size.y; };
    if (const auto taper = recipe.Find("taper")) {
        // One number is the width at the top; more are widths spread from the bottom to the top.
        std::vector<float> widths = taper->Numbers(1, 8);
        if (widths.size() == 1) widths.insert(widths.begin(), 1);
        warps.push_back([=](Vector3 point) {
            // Passes one smooth polynomial through all the widths, set at even heights. Widths 1,
            // 2 and 1 give 1.75 a quarter of the way up.
            const float place = rise(point) * (widths.size() - 1);
            float width = 0;
            for (size_t i = 0; i < widths.size(); ++i) {
                float weight = 1;
                for (size_t j = 0; j < widths.size(); ++j) weight *= j == i ? 1 : (place - j) / (float(i) - j);
                width += widths[i] * weight;
            }
            // The polynomial can swing below the given widths between them, and a width of 0 or
            // less would collapse the shape or turn it inside out.
            width = std::max(width, 0.01f);
            return point * Vector3(width, 1, width);
        });
    }
    if (const float twist = recipe.Number("twist", 0); twist != 0) {
        // The bottom stays still and the top gets the whole twist, with half of it at half height.
        warps.push_back([=](Vector3 point) { return AngleAxis(twist * rise(point), Axis::Up) * point; });
    }
    if (const auto bend = recipe.Find("bend")) {
        const float degrees = bend->IsMap() ? bend->Get("angle").Number() : bend->Number();
        const int along = bend->IsMap() ? ReadAxis(*bend, "along", 1) : 1;
        // Bends towards x by default, or towards y when x is the axis being bent, so that the
        // defaults never clash.
        const int towards = bend->IsMap() ? ReadAxis(*bend, "towards", along == 0) : 0;
        if (along == towards) bend->Fail("an axis cannot bend towards itself");
        bend->RejectUnknownKeys();
        // The radius grows without limit as the angle nears 0, so tiny bends are skipped.
        if (std::abs(degrees) > 0.5f) warps.push_back(Bend(degrees * DegToRad, along, towards, size[along]));
    }
    if (const auto noise = recipe.Find("noise")) {
        const std::vector<float> numbers = noise->Numbers(1, 2);
        const float amount = numbers[0], bump = numbers.size() > 1 ? numbers[1] : extent.Longest() / 3.5f;
        if (bump <= 0) noise->Fail("the size of the bumps must be above 0");
        const auto seed = static_cast<uint32_t>(recipe.Number("seed", 0, 0, 1e6f));
        warps.push_back([=](Vector3 point) { return point + Noise3(point / bump + 0.37f, seed) * amount; });
    }
    if (const auto wrap = recipe.Find("wrap")) {
        warps.push_back([radius = wrap->Positive()](Vector3 point) {
            // Takes x as a length along the circle, so a shape as wide as 2 pi times the radius
            // goes round once. Depth in z brings a point nearer to the axis.
            return Bearing(point.x / radius) * (radius - point.z) + Vector3(0, point.y, 0);
        });
    }
    return warps;
}

Matrix4 ReadPose(const Recipe& recipe) {
    const auto scale = recipe.Find("scale"), turn = recipe.Find("turn");
    const Vector3 factors = scale ? scale->Size() : Vector3(1);
    // A lone number turns the piece about the vertical axis.
    const Vector3 degrees = !turn ? Vector3(0) : turn->IsList() ? turn->Point() : Vector3(0, turn->Number(), 0);
    return ComposeMatrix(Vector3(0), FromEuler(degrees), factors);
}

Vector3 ReadPlace(const Recipe& recipe) {
    const auto at = recipe.Find("at");
    return !at ? Vector3(0) : at->IsList() ? at->Point() : Vector3(0, at->Number(), 0);
}

Solids BuildGroup(const Recipe& pieces, const PieceContext& context) {
    Solids group;
    size_t previousCount = 0;
    for (const Recipe& piece : pieces.Items()) {
        // The piece sees only what stands before it in the group. `previousCount` counts solids,
        // not pieces, so three copies of a piece with two solids count as 6.
        Solids solids = BuildPiece(piece, context, group, previousCount);
        piece.RejectUnknownKeys();
        previousCount = solids.size();
        std::ranges::move(solids, std::back_inserter(group));
    }
    if (group.empty()) pieces.Fail("expected at least one piece");
    return group;
}

Solids BuildPiece(const Recipe& piece, PieceContext context, const Solids& earlier, size_t previousCount) {
    if (++context.depth > DeepestNesting) piece.Fail("pieces nest too deeply; does a model contain itself?");
    // Must come before the keys are read, because a list has none.
    if (piece.IsList()) return BuildGroup(piece, context);
    context.coat = ReadCoat(piece, context.coat);
    context.slot = static_cast<int>(piece.Number("slot", context.slot, 0, 15));
    const float detail = piece.Number("detail", 1, 0.1f, 8);
    const auto scale = piece.Find("scale");
    // On a curve the error falls with the square of the segment length, so a detail of 2 quarters
    // the tolerance to give about twice the segments. Dividing by the scale makes up for the error
    // growing with the piece.
    context.tolerance /= detail * detail * (scale ? std::max({scale->Size().x, scale->Size().y, scale->Size().z}) : 1);

    Solids shape = BuildPosedShape(piece, context);
    if (const auto name = piece.Find("name")) {
        // Replaces the names given further in, so the outermost name is the one that a blend
        // shape's `only` can find.
        for (Surface& solid : shape) solid.name = name->Text();
    }
    const std::vector<Matrix4> places = PlaceCopies(piece, shape, earlier, previousCount);
    // Checked before any copy is made, so that a huge count fails without filling the memory.
    if (places.size() * Merge(shape).TriangleCount() > MostTriangles) piece.Fail("this piece has too many triangles");

    const auto color = piece.Find("color");
    const std::vector<Color> colors = color ? color->Colors() : std::vector<Color>();
    Solids copies;
    for (size_t i = 0; i < places.size(); ++i) {
        Solids copy = shape;
        Transform(copy, places[i]);
        // The shape already has the first colour from its coat. Copies take the colours in turn:
        // with two colours, the third copy is back at the first.
        if (colors.size() > 1) Recolor(copy, context.coat.color, colors[i % colors.size()].ToVector());
        std::ranges::move(copy, std::back_inserter(copies));
    }
    return copies;
}

}
