/*
 * Wraps a nanoflann k-d tree together with the points it is built over. The tree holds only
 * indices and reads coordinates through Index, so Rebuild replaces the points and builds the tree
 * in one go, and queries answer from that state.
 */
#include "engine/geometry/PointTree.h"

#include <nanoflann.hpp>

namespace Corvane::Engine {

// The tree refers to the Index that contains it, so an Index must stay at one address. The
// unique_ptr keeps it in place when a PointTree is moved.
struct PointTree::Index {
    // The interface that the tree reads its points through.
    size_t kdtree_get_point_count() const { return points.size(); }
    float kdtree_get_pt(size_t index, size_t axis) const { return points[index][int(axis)]; }
    // False makes nanoflann work out the bounding box from the points.
    template <class Box> bool kdtree_get_bbox(Box&) const { return false; }

    using Tree = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<float, Index>, Index, 3, uint32_t>;

    std::vector<Vector3> points;
    Tree tree{3, *this, nanoflann::KDTreeSingleIndexAdaptorParams(16)};
    // Scratch space reused between searches, so two FindWithin calls on one tree must not overlap.
    mutable std::vector<std::pair<uint32_t, float>> matches;
};

PointTree::PointTree() : index(std::make_unique<Index>()) {}
PointTree::PointTree(PointTree&&) noexcept = default;
PointTree& PointTree::operator=(PointTree&&) noexcept = default;
PointTree::~PointTree() = default;

void PointTree::Rebuild(std::span<const Vector3> points) {
    index->points.assign(points.begin(), points.end());
    index->tree.buildIndex();
}

int PointTree::Count() const {
    return int(index->points.size());
}

void PointTree::FindWithin(Vector3 centre, float radius, std::vector<int>& found) const {
    found.clear();
    // Squaring would turn a negative radius into a valid one; the negated test turns NaN away as
    // well.
    if (index->points.empty() || !(radius >= 0)) return;
    const float query[3] = {centre.x, centre.y, centre.z};
    nanoflann::SearchParams unsorted;
    unsorted.sorted = false;
    index->tree.radiusSearch(query, radius * radius, index->matches, unsorted);
    for (const auto& [point, distanceSquared] : index->matches) found.push_back(int(point));
}

int PointTree::FindNearest(Vector3 point) const {
    if (index->points.empty()) return -1;
    const float query[3] = {point.x, point.y, point.z};
    uint32_t nearest = 0;
    float distanceSquared = 0;
    index->tree.knnSearch(query, 1, &nearest, &distanceSquared);
    return int(nearest);
}

}
