/*
 * Finds the few contact points that stand for two touching shapes and keeps them steady from one
 * update to the next. Update returns at once if the shapes have hardly moved against each other;
 * otherwise it collides them piece by piece, gathers candidates in world space and thins them out.
 * The survivors are stored in the shapes' own spaces, and take over the impulses of the earlier
 * points so that the solver can start from them.
 */
#include "engine/physics/private/Manifold.h"

namespace Corvane::Engine {
namespace {

constexpr float ReuseDistance = 0.0005f, ReuseDegrees = 0.25f;
/// The cosine of the widest angle at which a contact counts as flat against a face.
constexpr float FlatContact = 0.9995f;
constexpr size_t MostPoints = 6;

/// In world space.
struct Candidate {
    Vector3 onSecond, normal;
    float separation;
};

/// The face, edge or point of a core that looks most along a direction.
struct Feature {
    std::vector<Vector3> corners;
    /// Zero unless it is a face.
    Vector3 normal;

    // A core without normals, such as a point or a segment, is taken whole. Otherwise the
    // direction is turned into the shape's space once, which spares turning every normal out of
    // it.
    void Take(const PlacedConvex& placed, Vector3 direction) {
        const Convex& shape = placed.shape;
        corners.clear();
        normal = {};
        if (shape.normals.empty()) {
            for (const Vector3& point : shape.points) corners.push_back(placed.pose * point);
            return;
        }
        const Vector3 local = Inverse(placed.pose.rotation) * direction;
        const auto best = std::ranges::max_element(shape.normals, {}, [&](const Vector3& n) { return Dot(n, local); });
        normal = placed.pose.rotation * *best;
        for (const int index : shape.hull->faces[best - shape.normals.begin()])
            corners.push_back(placed.pose * shape.points[index]);
    }
};

/// Cuts `outline` down to what lies over `face`, looking along `normal`.
void Clip(std::vector<Vector3>& outline, const std::vector<Vector3>& face, Vector3 normal) {
    thread_local std::vector<Vector3> kept;
    const Vector3 middle = std::accumulate(face.begin(), face.end(), Vector3()) / float(face.size());
    for (size_t edge = 0; edge < face.size(); ++edge) {
        Vector3 inward = Cross(normal, face[(edge + 1) % face.size()] - face[edge]);
        // Pointing towards the middle of the face makes the result independent of the order in
        // which its corners run.
        inward *= Sign(Dot(inward, middle - face[edge]));
        kept.clear();
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vector3 from = outline[i], to = outline[(i + 1) % outline.size()];
            const float fromDepth = Dot(inward, from - face[edge]), toDepth = Dot(inward, to - face[edge]);
            if (fromDepth >= 0) kept.push_back(from);
            // A segment has one side, not two.
            const bool returning = outline.size() == 2 && i == 1;
            // The edge is crossed where the depth is zero: from 3 to -1, that is at 3 / 4 of the
            // way. The depths are not true distances, but their common factor cancels out.
            if ((fromDepth >= 0) != (toDepth >= 0) && !returning)
                kept.push_back(Lerp(from, to, fromDepth / (fromDepth - toDepth)));
        }
        outline.swap(kept);
    }
}

void Collide(const PlacedConvex& first, const PlacedConvex& second, float reach, std::vector<Candidate>& found) {
    const Proximity closest = FindProximity(first, second);
    if (closest.distance > reach) return;
    bool closestIsCovered = false;

    // If either core is a single point, as in a sphere, the closest point is all there is.
    if (first.shape.points.size() > 1 && second.shape.points.size() > 1) {
        thread_local Feature ofFirst, ofSecond;
        ofFirst.Take(first, -closest.normal);
        ofSecond.Take(second, closest.normal);
        // The better aligned face is the floor, and the other feature is laid on it.
        const bool secondIsFloor = Dot(ofSecond.normal, closest.normal) >= -Dot(ofFirst.normal, closest.normal);
        const Feature& floor = secondIsFloor ? ofSecond : ofFirst;
        std::vector<Vector3>& outline = (secondIsFloor ? ofFirst : ofSecond).corners;
        const float side = secondIsFloor ? 1 : -1;
        // Within about 1.8 degrees the face's own normal is taken, so all the points on a flat
        // face share one exact direction.
        const Vector3 up =
            Dot(floor.normal, closest.normal) * side > FlatContact ? floor.normal : closest.normal * side;

        // The slope is the cosine of the tilt between the face and the contact's direction. Beyond
        // about 45 degrees the outline is not treated as lying on the face.
        if (const float slope = Dot(floor.normal, up); slope > 0.7f) {
            Clip(outline, floor.corners, up);
            for (const Vector3& corner : outline) {
                // This is measured along `up`, not straight to the face: 0.03 off a face with a
                // slope of 0.75 is 0.04.
                const float height = Dot(corner - floor.corners[0], floor.normal) / slope;
                // A face that stands for several, or is not the nearest after all, must not invent depth.
                const float separation = std::max(height - first.shape.radius - second.shape.radius, closest.distance);
                if (separation > reach) continue;
                // If the second shape is the floor, the corner belongs to the first and is dropped
                // onto the floor; otherwise it is on the second already.
                const Vector3 onSecondCore = secondIsFloor ? corner - up * height : corner;
                found.push_back({onSecondCore + up * (side * second.shape.radius), up * side, separation});
                closestIsCovered |= separation < closest.distance + 0.001f;
            }
        }
    }
    // Needed when clipping has found nothing as near, for example where two edges cross.
    if (!closestIsCovered) found.push_back({closest.onSecond, closest.normal, closest.distance});
}

/// Keeps the deepest, and then each time the one furthest from all kept so far, preferring the deep.
void Reduce(std::vector<Candidate>& found) {
    if (found.size() <= MostPoints) return;
    // Rounded, so that noise in a flat contact doesn't change the choice.
    const auto depth = [](const Candidate& point) { return std::round(point.separation * 1000); };
    std::iter_swap(found.begin(), std::ranges::min_element(found, {}, depth));
    for (size_t kept = 1; kept < MostPoints; ++kept) {
        const auto worth = [&](const Candidate& point) {
            float nearest = Infinity;
            for (size_t i = 0; i < kept; ++i)
                nearest = std::min(nearest, LengthSquared(point.onSecond - found[i].onSecond));
            // Each thousandth of a unit above the deepest point counts against a candidate: at 0.5
            // from the nearest kept one and 4 thousandths higher, it is worth 0.5 / 2 = 0.25.
            return std::sqrt(nearest) / (1 + 0.25f * (depth(point) - depth(found[0])));
        };
        std::iter_swap(found.begin() + kept, std::ranges::max_element(found.begin() + kept, found.end(), {}, worth));
    }
    found.resize(MostPoints);
}

}

void Manifold::Update(const CollisionShape& first, const Pose& firstPose, const CollisionShape& second,
                      const Pose& secondPose, float reach) {
    const Pose toFirst = firstPose.Inverted(), toSecond = secondPose.Inverted();
    const Pose relative = toSecond * firstPose;
    // The comparison is with the pose at which the points were found, not the last one seen, so
    // that a slow drift adds up until they are renewed.
    if (reach <= foundWithin && relative.IsNear(foundAt, ReuseDistance, ReuseDegrees)) return;
    foundAt = relative;
    // The margin lets a slightly larger reach be served next time: after a search for 0.10 the
    // points are good up to 0.12.
    foundWithin = reach *= 1.2f;

    thread_local std::vector<Candidate> found;
    found.clear();
    const auto around = [&](const CollisionShape& shape, const Pose& pose) {
        const Bounds bounds = pose.Around(shape.LocalBounds());
        return Bounds{bounds.center, bounds.size + 2 * reach};
    };
    // Either shape may be the one with many pieces, but the order passed to Collide stays, because
    // normals point towards the first. Two triangle shapes find no contacts with each other.
    if (first.IsConvex()) {
        second.ForEachPiece(secondPose, around(first, firstPose), [&](const PlacedConvex& piece) {
            Collide({first.convex, firstPose}, piece, reach, found);
        });
    } else if (second.IsConvex()) {
        first.ForEachPiece(firstPose, around(second, secondPose), [&](const PlacedConvex& piece) {
            Collide(piece, {second.convex, secondPose}, reach, found);
        });
    }
    Reduce(found);

    thread_local std::vector<ManifoldPoint> earlier;
    earlier.assign(points.begin(), points.end());
    points.clear();
    for (const Candidate& point : found) {
        // The point on the first shape follows from the other one and the separation; a negative
        // separation puts it on the far side.
        points.push_back({toFirst * (point.onSecond + point.normal * point.separation), toSecond * point.onSecond,
                          toSecond.rotation * point.normal});
    }
    // Several old points may share an heir, so their impulses are added up and the support they
    // gave isn't lost when points merge. A normal that has turned by more than about 26 degrees
    // inherits nothing.
    for (const ManifoldPoint& old : earlier) {
        const auto heir = std::ranges::min_element(
            points, {}, [&](const ManifoldPoint& point) { return LengthSquared(point.onSecond - old.onSecond); });
        if (heir == points.end() || Dot(heir->normal, old.normal) < 0.9f) continue;
        heir->normalImpulse += old.normalImpulse;
        heir->frictionImpulse += old.frictionImpulse;
    }
}

}
