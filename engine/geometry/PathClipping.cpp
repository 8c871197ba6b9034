/*
 * Intersects a closed path with a rectangle through Clipper, which works on integers: coordinates
 * are scaled up on the way in and divided by the same scale on the way out. An intersection
 * without area gives an empty outline.
 */
#include "engine/geometry/PathClipping.h"

#include <polyclipping/clipper.hpp>

namespace Corvane::Engine {
namespace {

ClipperLib::IntPoint ToInt(float x, float y, double scale) {
    // The scale is applied in single precision, and the product truncated.
    return {ClipperLib::cInt(double(x * float(scale))), ClipperLib::cInt(double(y * float(scale)))};
}

}

Outline ClipToRectangle(const Contour& path, Vector2 rectangleMin, Vector2 rectangleMax, FillRule rule, double scale) {
    ClipperLib::Path subject;
    subject.reserve(path.size());
    for (const Vector2 point : path) subject.push_back(ToInt(point.x, point.y, scale));
    const ClipperLib::Path box{
        ToInt(rectangleMax.x, rectangleMax.y, scale), ToInt(rectangleMin.x, rectangleMax.y, scale),
        ToInt(rectangleMin.x, rectangleMin.y, scale), ToInt(rectangleMax.x, rectangleMin.y, scale)};
    ClipperLib::Clipper clipper;
    // Regions that only touch at a point come apart, as two pieces would.
    clipper.StrictlySimple(true);
    // The last argument closes the path, so it need not repeat its first point. Fewer than three
    // distinct points add nothing to the clipper, and the result is empty.
    clipper.AddPath(subject, ClipperLib::ptSubject, true);
    clipper.AddPath(box, ClipperLib::ptClip, true);
    const ClipperLib::PolyFillType fill = rule == FillRule::EvenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
    ClipperLib::Paths solution;
    // The rule matters for the path alone, as a plain rectangle fills the same under either.
    clipper.Execute(ClipperLib::ctIntersection, solution, fill, fill);
    Outline result;
    result.reserve(solution.size());
    for (const ClipperLib::Path& loop : solution) {
        Contour& contour = result.emplace_back();
        contour.reserve(loop.size());
        for (const ClipperLib::IntPoint& point : loop)
            contour.push_back({float(point.X) / float(scale), float(point.Y) / float(scale)});
    }
    return result;
}

}
