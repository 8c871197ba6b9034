#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <span>
#include <vector>

namespace Corvane::Engine {

/// A k-d tree over a copy of some points, for the points near a place. It answers for the points as they were at the
/// last `Rebuild`, which may run on a worker thread while nothing else touches the tree.
class PointTree {
public:
    PointTree();
    PointTree(PointTree&&) noexcept;
    PointTree& operator=(PointTree&&) noexcept;
    ~PointTree();

    void Rebuild(std::span<const Vector3> points);
    int Count() const;
    /// The indices of the points within `radius` of `centre`, in no particular order, into `found`.
    void FindWithin(Vector3 centre, float radius, std::vector<int>& found) const;
    /// The index of the nearest point, or -1 without points.
    int FindNearest(Vector3 point) const;

private:
    struct Index;
    std::unique_ptr<Index> index;
};

}
