/*
 * Evaluates a chain of cubic Bezier pieces in world space. WorldKnots gathers the knots afresh on
 * each call, from the component's own list or, if that is empty, from its children, and PointOf
 * evaluates one position on them. GetPoints gathers once and reuses the knots for all its samples.
 */
#include "engine/geometry/BezierSpline.h"

#include "engine/core/Reflection.h"

namespace Corvane::Engine {

void BezierPoint::Reflect(TypeBuilder<BezierPoint>& type) {
    type.Base<Component>().Field("preceding", &BezierPoint::preceding).Field("following", &BezierPoint::following);
}

void BezierSpline::Reflect(TypeBuilder<BezierSpline>& type) {
    type.Base<Component>().Field("through", &BezierSpline::through).Shorthand().Field("loop", &BezierSpline::loop);
}

void BezierSpline::OnValidate(Validation& validation) {
    validation.Expect(WorldKnots().size() >= 2, "needs two or more points, in 'through' or as BezierPoint children");
}

std::vector<BezierSpline::Knot> BezierSpline::WorldKnots() const {
    std::vector<Knot> knots;
    const auto add = [&](const SceneObject& space, Vector3 preceding, Vector3 position, Vector3 following) {
        knots.push_back(
            {space.TransformPoint(preceding), space.TransformPoint(position), space.TransformPoint(following)});
    };

    const int count = int(through.size());
    // Adding count keeps a loop's index of -1 in range: with four points it gives 3.
    const auto at = [&](int index) { return through[loop ? (index + count) % count : Clamp(index, 0, count - 1)]; };
    for (int i = 0; i < count; ++i) {
        // Inner handles are a third of the slope (next - previous) / 2, hence the 6. At an open
        // end one neighbour is clamped to the point itself, so the difference covers a single gap
        // and is divided by 3. Open points at x = 0, 3 and 9 get handles of 1, 1.5 and 2.
        const bool isEnd = !loop && (i == 0 || i == count - 1);
        const Vector3 handle = (at(i + 1) - at(i - 1)) / (isEnd ? 3.0f : 6.0f);
        add(*Owner(), at(i) - handle, at(i), at(i) + handle);
    }
    if (count > 0) return knots;

    for (const auto& child : Owner()->OwnedChildren()) {
        if (const auto point = child->GetComponent<BezierPoint>()) add(*child, point->preceding, {}, point->following);
    }
    return knots;
}

Vector3 BezierSpline::GetPoint(float t) const {
    return PointOf(WorldKnots(), t);
}

std::vector<Vector3> BezierSpline::GetPoints(int n) const {
    const std::vector<Knot> knots = WorldKnots();
    std::vector<Vector3> points(size_t(std::max(n, 0) + 1));
    for (int i = 0; i <= n; ++i) points[size_t(i)] = PointOf(knots, n > 0 ? float(i) / float(n) : 0);
    return points;
}

Vector3 BezierSpline::PointOf(const std::vector<Knot>& knots, float t) const {
    if (knots.size() < 2) return knots.empty() ? Owner()->Position() : knots.front().position;

    const int pieces = int(knots.size()) - (loop ? 0 : 1);
    const float position = (loop ? Repeat(t, 1) : Clamp01(t)) * float(pieces);
    // At t = 1 an open spline's position equals the piece count; the clamp keeps it on the last
    // piece with along = 1, which is the last knot.
    const int piece = Clamp(FloorToInt(position), 0, pieces - 1);
    const Knot& from = knots[piece];
    const Knot& to = knots[(piece + 1) % knots.size()];

    const float along = position - float(piece);
    const float rest = 1 - along;
    return rest * rest * (rest * from.position + 3 * along * from.following) +
           along * along * (3 * rest * to.preceding + along * to.position);
}

}
