/*
 * Builds the solids of one piece from whichever shape key its recipe has. BuildShape looks the key
 * up in Makers and hands the maker an Order, whose helpers read the options that several shapes
 * share, such as `round`, `ridges`, `wall` and `radius`. Most makers prepare a profile, path or
 * outline and pass it to a helper that spins, sweeps or thickens it. The Coated wrapper then
 * stamps the context's slot and coat on the result, while blends, groups and models skip it. Those
 * three build further pieces in turn.
 */
#include "tools/bake/models/Piece.h"
#include "tools/bake/models/shapes/Blend.h"
#include "tools/bake/models/shapes/Confections.h"
#include "tools/bake/models/shapes/Extrusion.h"

namespace Corvane::Bake {
namespace {

/// What a shape's maker is given: the value of its own key, and the piece for its options.
struct Order {
    // An Order only refers to its recipes and context, so it must not outlive the call that it is
    // made for.
    const Recipe& value;
    const Recipe& piece;
    const PieceContext& context;
    float tolerance = context.tolerance;

    Vector2 RadiusAndHeight() const {
        // Exactly two numbers, both above 0. Some makers read them as other sizes: the torus as
        // its two radii, the plane as width and depth.
        const std::vector<float> numbers = value.Numbers(2, 2);
        if (numbers[0] <= 0 || numbers[1] <= 0) value.Fail("both sizes must be above 0");
        return {numbers[0], numbers[1]};
    }
    float Round(float fallback) const { return piece.Number("round", fallback, 0, 1000); }

    /// `ridges: count`, or `[count, depth, twist]`.
    Ridges ReadRidges(Ridges ridges = {}) const {
        const auto given = piece.Find("ridges");
        if (!given) return ridges;
        const std::vector<float> numbers = given->Numbers(1, 3);
        // Numbers that are left out keep the maker's defaults: `ridges: 5` on a dollop changes the
        // count but not its depth or twist.
        ridges.count = ToInt(numbers[0]);
        if (numbers.size() > 1) ridges.depth = numbers[1];
        if (numbers.size() > 2) ridges.twist = numbers[2];
        if (ridges.count < 0 || ridges.count > 100 || ridges.depth >= 1)
            given->Fail("at most 100 ridges, less than 1 deep");
        return ridges;
    }

    Surface Spin(const Path& profile, bool closed = false) const {
        return Lathe(profile, closed, piece.Number("arc", 360, 1, 360), ReadRidges(), tolerance);
    }

    /// Spins a polyline with rounded corners: as a solid, or with `wall` as an open vessel.
    Surface SpinCorners(Path profile, float round) const {
        // Joins the start of the profile to the axis, which closes the bottom, and without a
        // `wall` does the same at the top. This comes before the rounding because the rims only
        // become corners once these points exist. A cylinder of radius 1 and height 2 becomes [0,
        // -1], [1, -1], [1, 1], [0, 1].
        profile.insert(profile.begin(), {0, profile.front().y, 0});
        const auto wall = piece.Find("wall");
        if (!wall) profile.push_back({0, profile.back().y, 0});
        profile = Fillet(profile, false, round, tolerance, 24);
        return Spin(wall ? Hollow(profile, wall->Positive(), tolerance) : profile);
    }

    Surface Sweep(const Path& path, bool closed, std::vector<float> radii) const {
        // The duplicates are dropped for this test only; the tube gets the path as it was given.
        if (Deduplicate(path, closed).size() < 2) value.Fail("a tube needs two different points");
        // The piece's own `radius` replaces the maker's default. Single radii may be 0, so [0.1,
        // 0] is allowed, but at least one must be above 0.
        if (const auto radius = piece.Find("radius")) radii = radius->Numbers(1, 32);
        if (std::ranges::min(radii) < 0 || std::ranges::max(radii) <= 0) piece.Fail("a tube's radius must be above 0");
        return Tube(path, closed, radii, ReadRidges(), tolerance);
    }

    Surface Thicken(const Outline& outline, float depth, float roundShare) const {
        // The rounding below is a share of the depth in force, so a `depth` given by the piece
        // changes it too: 0.2 with a share of 0.35 is rounded by 0.07.
        depth = piece.Number("depth", depth, 1e-4f, 1000);
        Surface surface = Extrude(outline, depth, Round(depth * roundShare), tolerance * 0.7f);
        if (piece.Flag("flat")) surface.Transform(glm::mat4_cast(AngleAxis(90, Axis::Right)));
        return surface;
    }
};

Surface MakeSphere(const Order& order) {
    const Vector3 radii = order.value.Size();
    // Spins a round body of the larger radius and then narrows the other direction. Radii of [1,
    // 2, 0.5] give a body of radius 1 and height 4, scaled by 0.5 along z.
    const float widest = std::max(radii.x, radii.z);
    Surface sphere = order.Spin(OvalProfile(widest, radii.y * 2, 0, order.tolerance));
    sphere.Transform(ComposeMatrix({}, {}, {radii.x / widest, 1, radii.z / widest}));
    return sphere;
}

Surface MakeEgg(const Order& order) {
    // Unlike the sphere's y radius, the second number here is the full height.
    const Vector2 size = order.RadiusAndHeight();
    return order.Spin(OvalProfile(size.x, size.y, 0.16f, order.tolerance));
}

Surface MakeDome(const Order& order) {
    const Vector2 size = order.RadiusAndHeight();
    const int steps = ArcSteps(std::max(size.x, size.y), Pi / 2, order.tolerance, 3);
    // Begins on the axis at the bottom, which closes the underside, then goes from the rim up to
    // the top. With a radius of 1 and a height of 2 the rim is at [1, -1] and the top at [0, 1].
    Path profile{{0, -size.y / 2, 0}};
    for (int step = 0; step <= steps; ++step) {
        const float angle = Pi / 2 * step / steps;
        profile.emplace_back(size.x * std::cos(angle), size.y * (std::sin(angle) - 0.5f), 0);
    }
    return order.Spin(Fillet(profile, false, order.Round(std::min(size.x, size.y) * 0.15f), order.tolerance, 60));
}

Surface MakeBox(const Order& order) {
    const Vector3 size = order.value.Size();
    return RoundedBox(size, order.Round(std::min({size.x, size.y, size.z}) * 0.2f), order.tolerance);
}

Surface MakeCylinder(const Order& order) {
    const Vector2 size = order.RadiusAndHeight();
    // A different `top` gives a tapered cylinder, and 0 brings it to a point.
    const float top = order.piece.Number("top", size.x, 0, 1000);
    return order.SpinCorners({{size.x, -size.y / 2, 0}, {top, size.y / 2, 0}},
                             order.Round(std::min(size.x * 0.16f, size.y * 0.3f)));
}

Surface MakeCone(const Order& order) {
    const Vector2 size = order.RadiusAndHeight();
    const float round = order.Round(std::min(size.x, size.y) * 0.12f);
    // The tip is cut off at 0.8 of the rounding, which leaves a small flat for the rounding to
    // work on. A radius of 1 and a height of 2 give a rounding of 0.12 and a tip radius of 0.096;
    // `round: 0` gives a sharp point.
    return order.SpinCorners({{size.x, -size.y / 2, 0}, {round * 0.8f, size.y / 2, 0}}, round);
}

Surface MakeCapsule(const Order& order) {
    const Vector2 size = order.RadiusAndHeight();
    // The height includes the ends: with a radius of 1 and a height of 4, the centre line runs
    // from -1 to 1. If the height is no more than twice the radius, the tiny minimum still keeps
    // the two points apart.
    const float half = std::max(size.y / 2 - size.x, 1e-4f);
    return Tube({{0, -half, 0}, {0, half, 0}}, false, {size.x}, order.ReadRidges(), order.tolerance);
}

Surface MakeTorus(const Order& order) {
    const Vector2 radii = order.RadiusAndHeight();
    const float degrees = order.piece.Number("arc", 360, 1, 360);
    // Only a full circle is joined up; a shorter arc is swept as an open path.
    return order.Sweep(Arc(radii.x, degrees, order.tolerance), degrees == 360, {radii.y});
}

Surface MakeLathe(const Order& order) {
    const Path points = ReadPoints(order.value);
    Extent extent;
    for (Vector3 point : points) extent.Include(point);
    // Makes sure that the default rounding, which is a share of these sizes, is above 0.
    if (extent.max.x <= 0 || extent.Size().y <= 0) order.value.Fail("the profile has no radius or no height");
    const float round = order.Round(std::min(extent.max.x * 0.14f, extent.Size().y * 0.3f));
    const bool closed = order.piece.Flag("closed");
    const Path profile = order.piece.Flag("smooth") ? Spline(points, closed, order.tolerance) : points;
    // A closed profile is a loop of its own, so it is spun without being joined to the axis, and
    // `wall` is not read. An open one is capped or hollowed like a cylinder.
    return closed ? order.Spin(Fillet(profile, true, round, order.tolerance, 24), true)
                  : order.SpinCorners(profile, round);
}

Solids MakeTube(const Order& order) {
    if (!order.value.IsList()) {
        Solids tubes;
        // Each stroke of a figure becomes a tube of its own, which is why this maker returns
        // several solids.
        for (const Stroke& stroke : ReadFigure(order.value, order.piece)) {
            const Path path = Thin(ToPath(stroke.points), stroke.closed, order.tolerance);
            tubes.push_back(order.Sweep(Fillet(path, stroke.closed, order.Round(0.02f), order.tolerance, 40),
                                        stroke.closed, {0.02f}));
        }
        return tubes;
    }
    const Path points = ReadPoints(order.value);
    const bool closed = order.piece.Flag("closed");
    const float round = order.Round(0);
    // Points make a smooth curve through `Spline` unless `round` is above 0; then the stretches
    // stay straight and only the corners are rounded.
    return {order.Sweep(round > 0 ? Fillet(points, closed, round, order.tolerance)
                                  : Spline(points, closed, order.tolerance),
                        closed, {0.02f})};
}

Surface MakeHelix(const Order& order) {
    const Vector2 size = order.RadiusAndHeight();
    Path path = Helix(size.x, order.piece.Number("top", size.x, 0, 1000), size.y,
                      order.piece.Number("turns", 3, 0.1f, 50), order.tolerance);
    for (Vector3& point : path) point.y -= size.y / 2;
    return order.Sweep(path, false, {size.x / 5});
}

Surface MakeExtrusion(const Order& order) {
    const Outline outline = Fill(ReadFigure(order.value, order.piece));
    Extent extent;
    for (const Contour& contour : outline) {
        for (Vector2 point : contour) extent.Include({point, 0});
    }
    if (outline.empty()) order.value.Fail("the figure has no area");
    // The default depth follows the figure's longer side: a figure 1 long is 0.16 deep, with its
    // edges rounded by 0.056.
    return order.Thicken(outline, extent.Longest() * 0.16f, 0.35f);
}

/// Lines in the piece's `font`, or, for a script that it lacks, in the rounded font or those of the other scripts; each
/// no wider than the `width`, if any.
Surface MakeLetters(const Order& order, const std::string& text) {
    constexpr const char* Chosen[] = {"opentype/dosis/Dosis-ExtraBold.otf", "truetype/quicksand/Quicksand-Bold.ttf",
                                      "truetype/leckerli-one/LeckerliOne-Regular.ttf"};
    constexpr const char* Others[] = {
        "truetype/comfortaa/Comfortaa-Bold.ttf", "truetype/noto/NotoSans-Bold.ttf",
        "truetype/noto/NotoSansArabic-Bold.ttf", "truetype/noto/NotoSansHebrew-Bold.ttf",
        "truetype/noto/NotoSansThai-Bold.ttf",   "truetype/noto/NotoSansDevanagari-Bold.ttf",
        "opentype/noto/NotoSansCJK-Bold.ttc"};
    const auto font = order.piece.Find("font");
    // The chosen font comes first, ahead of all the others in their fixed order.
    std::vector<std::string> files{Chosen[font ? font->Choice({"heading", "body", "logo"}) : 0]};
    files.insert(files.end(), std::begin(Others), std::end(Others));
    for (std::string& file : files) file = "/usr/share/fonts/" + file;
    const float size = order.piece.Number("size", 0.1f, 1e-3f, 1000);
    const float width = order.piece.Number("width", Infinity, 1e-3f, Infinity);
    const Lettering lettering = order.value.Checked([&] { return TextOutline(text, files, size, width); });
    // A bevel on small letters would cost many triangles and never be seen.
    const float letters = size * lettering.scale;
    return order.Thicken(lettering.outline, letters * 0.15f, letters > order.tolerance * 100 ? 0.3f : 0);
}

Surface MakeText(const Order& order) {
    return MakeLetters(order, order.value.Text());
}

/// The words of a term, in the language that the model is made for.
Surface MakeLabel(const Order& order) {
    // The context may come without a translator, so this has to be tested before the call below.
    if (!order.context.translate) order.value.Fail("a label needs the words of its term, which only a bake has");
    Surface letters =
        MakeLetters(order, order.value.Checked([&] { return order.context.translate(order.value.Text()); }));
    letters.shades = false;
    return letters;
}

Surface MakePlane(const Order& order) {
    const Vector2 size = order.RadiusAndHeight();
    std::vector<SurfaceVertex> corners;
    // Goes along x first and then along z, in rows of two, to match the 2 passed to AddGrid.
    for (Vector2 uv : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)}) {
        corners.push_back({.position = {(uv.x - 0.5f) * size.x, 0, (uv.y - 0.5f) * size.y}, .uv = uv});
    }
    Surface plane;
    plane.AddGrid(corners, 2);
    return plane;
}

Surface MakeIcing(const Order& order) {
    Outline plan;
    IcingStyle style;
    if (order.value.IsNumber()) {
        std::vector<Stroke> circle = ParseFigure("circle");
        // A plain number is a radius, so the circle is fitted to twice that in both directions.
        Fit(circle, Vector2(2 * order.value.Positive()));
        plan = Fill(circle);
    } else {
        plan = Fill(ReadFigure(order.value, order.piece));
    }
    // Read first, because the defaults of length and rounding follow from it: a thickness of 0.1
    // gives 0.65 and 0.15.
    style.thickness = order.piece.Number("thickness", style.thickness, 0.002f, 10);
    style.length = order.piece.Number("length", style.thickness * 6.5f, 0, 100);
    // The default of -1 lies outside the permitted range, so it tells "not given" apart from a
    // chosen 0.
    style.drips = ToInt(order.piece.Number("drips", -1, 0, 200));
    style.round = order.Round(style.thickness * 1.5f);
    style.seed = ToInt(order.piece.Number("seed", 0, 0, 1e6f));
    plan = Soften(plan, style.round, order.tolerance / 3);
    // Tested after the softening, so it also catches a figure of which the softening left nothing.
    if (plan.empty()) order.value.Fail("the figure has no area");
    return Icing(plan, style, order.tolerance);
}

Surface MakeDollop(const Order& order) {
    const Vector2 size = order.RadiusAndHeight();
    return Dollop(size.x, size.y, order.ReadRidges({7, 0.26f, 75}), order.tolerance);
}

Surface MakeSwirl(const Order& order) {
    const Vector2 size = order.RadiusAndHeight();
    return Swirl(size.x, size.y, order.piece.Number("turns", 2.7f, 1, 10), order.ReadRidges({6, 0.2f, 300}),
                 order.tolerance);
}

Surface MakeBlend(const Order& order) {
    // The members are only measured, so they can afford to be smoother than the result.
    PieceContext fine = order.context;
    fine.tolerance /= 5;
    std::vector<BlendMember> members;
    Solids added;
    for (const Recipe& piece : order.value.Items()) {
        const bool cuts = piece.Flag("cut");
        // Keeps a cut from ever being the first member. Blend relies on this, as it takes the
        // first member's distance without looking at `cuts`.
        if (cuts && members.empty()) piece.Fail("the first piece of a blend has nothing to cut");
        const float softness = piece.Number("soft", -1, 0, 1000);
        // Each piece is built with the added ones as its earlier pieces, so it can stand on them,
        // stick to them or scatter over them. Cuts are not among them, so nothing rests on a shape
        // that gets removed.
        for (const Surface& solid : BuildPiece(piece, fine, added, added.size())) {
            members.push_back({solid, softness, cuts});
            if (!cuts) added.push_back(solid);
        }
        // Has to wait until the piece is built, since its shape and placement read their keys
        // there.
        piece.RejectUnknownKeys();
    }
    if (members.empty()) order.value.Fail("expected at least one piece");
    const float softness = order.piece.Number("soft", Measure(added).Longest() * 0.08f, 0, 1000);
    for (BlendMember& member : members) {
        // A negative softness marks a member without its own `soft`. The default can only be
        // filled in now, as it is 0.08 of the longest side of all the added solids together.
        if (member.softness < 0) member.softness = softness;
    }
    Surface blend = Blend(members, order.tolerance);
    blend.slot = order.context.slot;
    return blend;
}

Solids MakeGroup(const Order& order) {
    return BuildGroup(order.value, order.context);
}

Solids MakeModel(const Order& order) {
    return BuildPiece(order.context.findModel(order.value), order.context);
}

template <auto Make> Solids Uncoated(const Order& order) {
    // The braces suit both kinds of maker: a single Surface becomes a list of one, and Solids are
    // passed on as they are.
    return {Make(order)};
}

template <auto Make> Solids Coated(const Order& order) {
    Solids solids = Uncoated<Make>(order);
    for (Surface& solid : solids) {
        solid.slot = order.context.slot;
        for (SurfaceVertex& vertex : solid.vertices) vertex.coat = order.context.coat;
    }
    return solids;
}

// The order matters if a piece has several of these keys, as the first match wins: with both
// `sphere` and `box` it is a sphere. A blend is uncoated here because its vertices already carry
// the coats of its members, which Coated would overwrite.
constexpr std::pair<std::string_view, Solids (*)(const Order&)> Makers[] = {{"sphere", Coated<MakeSphere>},
                                                                            {"egg", Coated<MakeEgg>},
                                                                            {"dome", Coated<MakeDome>},
                                                                            {"box", Coated<MakeBox>},
                                                                            {"cylinder", Coated<MakeCylinder>},
                                                                            {"cone", Coated<MakeCone>},
                                                                            {"capsule", Coated<MakeCapsule>},
                                                                            {"torus", Coated<MakeTorus>},
                                                                            {"lathe", Coated<MakeLathe>},
                                                                            {"tube", Coated<MakeTube>},
                                                                            {"helix", Coated<MakeHelix>},
                                                                            {"extrude", Coated<MakeExtrusion>},
                                                                            {"text", Coated<MakeText>},
                                                                            {"label", Coated<MakeLabel>},
                                                                            {"plane", Coated<MakePlane>},
                                                                            {"icing", Coated<MakeIcing>},
                                                                            {"dollop", Coated<MakeDollop>},
                                                                            {"swirl", Coated<MakeSwirl>},
                                                                            {"blend", Uncoated<MakeBlend>},
                                                                            {"pieces", MakeGroup},
                                                                            {"model", MakeModel}};

}

Path ReadPoints(const Recipe& points) {
    Path path;
    for (const Recipe& point : points.Items()) path.push_back(point.Point());
    if (path.size() < 2) points.Fail("expected at least two points");
    return path;
}

std::vector<Stroke> ReadFigure(const Recipe& figure, const Recipe& owner) {
    std::vector<Stroke> strokes;
    if (figure.IsList()) {
        const Path points = ReadPoints(figure);
        // A list of points is one closed outline, whether or not it repeats its first point.
        strokes = {{ToContour(owner.Flag("smooth") ? Spline(points, true, 1e-4f) : points), true}};
    } else {
        strokes = figure.Checked([&] { return ParseFigure(figure.Text()); });
    }
    if (const auto size = owner.Find("size")) {
        // A single size goes in with 0 as the second number and fits the longer side; a list gives
        // width and height. Points may do without a `size` and then keep their own scale, but a
        // figure given as text needs one.
        Fit(strokes, size->IsList() ? Vector2(size->Point()) : Vector2(size->Positive(), 0));
    } else if (!figure.IsList()) {
        owner.Fail("a figure needs a 'size': its longer side, or [width, height]");
    }
    return strokes;
}

Solids BuildShape(const Recipe& piece, const PieceContext& context) {
    std::string names;
    for (const auto& [name, make] : Makers) {
        if (piece.Has(name)) return make({piece.Get(name), piece, context});
        names.append(names.empty() ? "" : ", ").append(name);
    }
    piece.Fail(fmt::format("a piece needs a shape: one of {}", names));
}

}
