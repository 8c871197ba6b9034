// The geometry that Bullet does for us: distances and overlaps, hulls, and trees of triangles.

#include "engine/physics/private/Geometry.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace Corvane::Engine {
namespace {

/// Bullet's tolerances suit things of about a unit, and a sprinkle is a hundredth of that.
constexpr float BulletScale = 10;
// Larger clouds are thinned out by Simplify before the hull is built, which bounds the number of
// points.
constexpr size_t MostUnsimplifiedPoints = 48;

btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// The support function of a cloud: the index of the point with the largest dot product. On a tie
// the first one wins. An empty cloud also gives 0, so callers must pass at least one point.
size_t Furthest(std::span<const Vector3> points, Vector3 direction) {
    size_t best = 0;
    float reach = -Infinity;
    for (size_t i = 0; i < points.size(); ++i) {
        if (const float along = Dot(points[i], direction); along > reach) {
            reach = along;
            best = i;
        }
    }
    return best;
}

/// A shape's core, seen from `origin`.
class Core final : public btConvexInternalShape {
public:
    // Keeps a view of the shape's points, not a copy, so the shape must outlive the core.
    // Subtracting the origin keeps coordinates small, and with them the float error, however far
    // from the world's origin the shapes are.
    Core(const PlacedConvex& placed, Vector3 origin)
        : points(placed.shape.points), axes(glm::mat3_cast(placed.pose.rotation)),
          offset(placed.pose.position - origin) {
        m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
    }

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override {
        // Multiplying the vector from the left applies the inverse rotation. Turning one direction
        // into the shape's space is cheaper than turning every point out of it; just the winner is
        // transformed. The radius is left out here, and FindProximity accounts for it.
        return ToBullet((axes * points[Furthest(points, FromBullet(direction) * axes)] + offset) * BulletScale);
    }
    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions, btVector3* supports,
                                                           int count) const override {
        for (int i = 0; i < count; ++i) supports[i] = localGetSupportingVertexWithoutMargin(directions[i]);
    }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "Core"; }

private:
    std::span<const Vector3> points;
    glm::mat3 axes;
    Vector3 offset;
};

/// The points that reach furthest in a set of directions. Rings close round each axis pick out the rims of flat sides.
std::vector<Vector3> Simplify(std::span<const Vector3> cloud) {
    // The floor keeps a flat cloud, which has no size along one axis, from causing a division by
    // zero below.
    const Vector3 size = glm::max(BoundsOf(cloud).size, Vector3(1e-6f));
    // Many directions can pick the same point; the set keeps it once.
    std::set<size_t> chosen;
    const auto ring = [&](Vector3 pole, float tilt, int count) {
        const Vector3 first = AngleAxis(tilt, Perpendicular(pole)) * pole;
        // Dividing the direction by the size has the same effect as squeezing the cloud into a
        // unit cube first, so a long thin cloud is sampled as evenly as a round one.
        for (int i = 0; i < count; ++i)
            chosen.insert(Furthest(cloud, AngleAxis(360.0f * i / count, pole) * first / size));
    };
    ring(Axis::Up, 90, 16);
    for (const Vector3& pole : {Axis::Up, Axis::Down}) {
        ring(pole, 0.5f, 16);
        ring(pole, 40, 8);
        ring(pole, 80, 16);
    }
    for (const Vector3& pole : {Axis::Left, Axis::Right, Axis::Forward, Axis::Back}) ring(pole, 0.5f, 8);

    // The rings try 16 + 2 * 40 + 4 * 8 = 128 directions, so no more than 128 points remain.
    std::vector<Vector3> points;
    for (const size_t index : chosen) points.push_back(cloud[index]);
    return points;
}

}

// Measures between the cores, the shapes without their radii, and takes the radii off afterwards.
// The normal points from the second shape towards the first, and a negative distance means
// overlap. Rounded shapes can thus overlap by up to the sum of their radii while their cores are
// still apart, where the distance is easy to find.
Proximity FindProximity(const PlacedConvex& first, const PlacedConvex& second) {
    const Vector3 origin = first.pose * first.shape.bounds.center;
    const Vector3 apart = Normalized(origin - second.pose * second.shape.bounds.center);
    // Shapes with coinciding centres give no direction, so up stands in.
    const Vector3 guess = apart == Vector3(0) ? Axis::Up : apart;
    const Core a(first, origin), b(second, origin);
    const btTransform& identity = btTransform::getIdentity();

    // Distance handles separate cores. When it fails, or finds them within 2e-4 in scaled units,
    // Penetration takes over and gives a negative distance.
    btGjkEpaSolver2::sResults result;
    const bool found =
        (btGjkEpaSolver2::Distance(&a, identity, &b, identity, ToBullet(guess), result) && result.distance > 2e-4f) ||
        btGjkEpaSolver2::Penetration(&a, identity, &b, identity, ToBullet(guess), result, false);
    // Neither works for cores that only just touch.
    Proximity core{guess, 0, origin};
    if (found)
        core = {Normalized(FromBullet(result.normal)), result.distance / BulletScale,
                origin + FromBullet(result.witnesses[1]) / BulletScale};
    // An unusable normal would spread into every later result, so the cores are taken as just
    // touching along the guess.
    if (core.normal == Vector3(0) || !IsFinite(core.normal)) core = {guess, 0, origin};
    // For spheres of radius 1 and 0.5 with centres 2 apart, the cores are 2 apart, the gap is 0.5,
    // and the point lies 0.5 from the second centre towards the first.
    return {core.normal, core.distance - first.shape.radius - second.shape.radius,
            core.onSecond + core.normal * second.shape.radius};
}

// Builds the hull of the cloud moved to the origin and scaled to a largest side of 1, where
// Bullet's tolerances fit, then undoes both. A cloud 0.02 wide is thus worked on as one unit wide.
// Returns null for an empty cloud or when no vertices result.
std::shared_ptr<const Hull> Hull::Around(std::span<const Vector3> cloud) {
    if (cloud.empty()) return nullptr;
    const Bounds bounds = BoundsOf(cloud);
    const float size = std::max({bounds.size.x, bounds.size.y, bounds.size.z, 1e-6f});
    btConvexHullShape shape;
    shape.setMargin(0);
    for (const Vector3& point :
         cloud.size() > MostUnsimplifiedPoints ? Simplify(cloud) : std::vector(cloud.begin(), cloud.end())) {
        // The false skips updating the shape's bounding box for each point, which nothing here
        // reads.
        shape.addPoint(ToBullet((point - bounds.center) / size), false);
    }
    shape.initializePolyhedralFeatures();
    const btConvexPolyhedron& polyhedron = *shape.getConvexPolyhedron();

    Hull hull;
    // Copied in Bullet's order and without gaps, because the faces refer to the vertices by index.
    for (int i = 0; i < polyhedron.m_vertices.size(); ++i) {
        hull.points.push_back(FromBullet(polyhedron.m_vertices[i]) * size + bounds.center);
    }
    for (int i = 0; i < polyhedron.m_faces.size(); ++i) {
        const btFace& face = polyhedron.m_faces[i];
        const Vector3 normal = Normalized(Vector3(face.m_plane[0], face.m_plane[1], face.m_plane[2]));
        // Drops slivers that have no usable plane. Normals and faces are added together below, so
        // the two lists stay parallel, as CastAtPlanes needs.
        if (face.m_indices.size() < 3 || normal == Vector3(0) || !IsFinite(normal)) continue;
        hull.normals.push_back(normal);
        hull.faces.emplace_back(&face.m_indices[0], &face.m_indices[0] + face.m_indices.size());
    }
    return hull.points.empty() ? nullptr : std::make_shared<Hull>(std::move(hull));
}

struct TriangleSoup::Tree {
    struct Callback final : btTriangleCallback {
        explicit Callback(Visitor visit) : visit(visit) {}
        // The last argument is the triangle's place in the mesh: indices 6 to 8 of the source make
        // triangle 2.
        void processTriangle(btVector3* corners, int, int index) override {
            visit(index, FromBullet(corners[0]), FromBullet(corners[1]), FromBullet(corners[2]));
        }
        Visitor visit;
    };

    // Declared before the shape, which refers to it, so that it is destroyed after it.
    btTriangleMesh mesh;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

TriangleSoup::TriangleSoup(std::span<const Vector3> points, std::span<const uint32_t> indices)
    : tree(std::make_unique<Tree>()), bounds(BoundsOf(points)) {
    // One or two indices left over at the end are ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        tree->mesh.addTriangle(ToBullet(points[indices[i]]), ToBullet(points[indices[i + 1]]),
                               ToBullet(points[indices[i + 2]]));
    }
    // Comes after the loop because the constructor builds the tree from the triangles present at
    // that moment.
    tree->shape = std::make_unique<btBvhTriangleMeshShape>(&tree->mesh, true);
}

TriangleSoup::~TriangleSoup() = default;

void TriangleSoup::ForEachIn(const Bounds& box, Visitor visit) const {
    Tree::Callback callback(visit);
    // Has to precede the clamping below, which would squeeze a box that misses onto the nearest
    // side and so visit triangles there. Those visited are candidates from the tree and may lie
    // slightly outside the box.
    if (!box.Intersects(bounds)) return;
    tree->shape->processAllTriangles(&callback, ToBullet(bounds.ClosestPoint(box.Min())),
                                     ToBullet(bounds.ClosestPoint(box.Max())));
}

void TriangleSoup::ForEachAlong(Vector3 from, Vector3 to, Visitor visit) const {
    Tree::Callback callback(visit);
    // A stretch of no length has no direction to follow. The tree reports triangles whose boxes
    // the line crosses, so the visitor must do the exact test.
    if (from != to) tree->shape->performRaycast(&callback, ToBullet(from), ToBullet(to));
}

}
