#pragma once

#include "tools/bake/models/surface/Surface.h"

namespace Corvane::Bake {

using EdgeTest = std::function<bool(const SurfaceVertex&, const SurfaceVertex&)>;
/// Where each point of space goes.
using Warp = std::function<Vector3(Vector3)>;
/// A part of space: negative inside, and roughly a distance near its border.
using Region = std::function<float(Vector3)>;

/// Halves the edges that pass the test, again and again up to `rounds` times, leaving no cracks.
/// New vertices are appended; the shape does not change.
void SplitEdges(Surface& surface, const EdgeTest& shouldSplit, int rounds);

/// The same, but new vertices bulge out to the curve that the normals describe, so that the shape gets smoother.
void Subdivide(Surface& surface, float longestEdge);

/// Drops the vertices that change the shape, and the borders between its coats, by less than `tolerance`.
void Coarsen(Surface& surface, float tolerance);

/// Moves the vertices and turns their normals to match, without adding any.
void MoveVertices(Surface& surface, const Warp& warp);

/// Adds vertices wherever the warp would bend an edge by more than `tolerance`, then moves them all.
void Deform(Surface& surface, const Warp& warp, float tolerance);

/// `Recoat` for a region whose borders are parallel planes, at these distances along `direction`. It is exact.
void RecoatSlices(Surface& surface, Vector3 direction, const std::vector<float>& borders, const Region& region,
                  const std::function<Coat(Coat)>& change);

/// Cuts the triangles along the region's border and changes the coat inside it. `feature` is the size of the
/// region's smallest part. With `softness`, the coats blend over that distance.
void Recoat(Surface& surface, const Region& region, const std::function<Coat(Coat)>& change, float feature,
            float softness, float tolerance);

}
