/*
 * Turns four profile curves and a ring curve into a closed-looking grid mesh that can be rebuilt
 * as the curves are edited. Each build refreshes working copies of the profiles, evens out their
 * ends, samples them and the ring into tables, and fills the vertex rows in parallel from those
 * tables. Colours and normals follow, because both depend on the new positions. Indices and the
 * grid's texture coordinates are written on the first build alone, and the same mesh object is
 * returned by later builds.
 */
#include "game/minigames/shaping/splinemodelling/SplineModelingMeshGenerator.h"

#include "engine/assets/Asset.h"
#include "engine/core/tasks/Jobs.h"
#include "engine/render/Mesh.h"

#include <stdexcept>

namespace Corvane::Project {

// Samples include both ends of the curve: a resolution of 5 reads t = 0, 0.25, 0.5, 0.75 and 1. A
// resolution below 1 still stores one sample, taken at t = 0.
template <int N> void SampledSpline<N>::Update(const ISpline2D* spline, int resolution) {
    if (!spline) throw std::runtime_error("Animation curve is null.");
    values.resize(size_t(std::max(resolution, 1)));
    for (size_t i = 0; i < values.size(); ++i) {
        const float t = values.size() > 1 ? float(i) / float(values.size() - 1) : 0;
        if constexpr (N == 2)
            values[i] = spline->Evaluate(t);
        else
            values[i] = spline->Evaluate3D(t);
    }
}

template <int N> typename SampledSpline<N>::Value SampledSpline<N>::Evaluate(float t) const {
    const size_t count = values.size();
    if (count == 1 || t < 0) return values.front();
    if (t >= 1) return values.back();
    const float u = float(count - 1) * t;
    const size_t i = size_t(u);
    return LerpUnclamped(values[i], values[std::min(i + 1, count - 1)], u - float(i));
}

// The template bodies live in this source file, so the two sizes in use are instantiated here;
// another N would fail to link.
template class SampledSpline<2>;
template class SampledSpline<3>;

// The curves are kept by pointer and read again at each build, so they must outlive the last
// GenerateMesh call. Both segment counts are held at 2 or more because rows and columns are spaced
// by dividing by the count minus one.
SplineModelingMeshGenerator::SplineModelingMeshGenerator(int ringSegments, int heightSegments, float scale,
                                                         const ISpline2D* ringCurve, const ISpline2D* leftCurve,
                                                         const ISpline2D* rightCurve, const ISpline2D* forwardCurve,
                                                         const ISpline2D* backCurve)
    : ringCurve(ringCurve), referenceLeftCurve(leftCurve), referenceRightCurve(rightCurve),
      referenceForwardCurve(forwardCurve), referenceBackCurve(backCurve), ringSegments(std::max(ringSegments, 2)),
      heightSegments(std::max(heightSegments, 2)), scale(scale) {}

Ref<Mesh> SplineModelingMeshGenerator::GenerateMesh() {
    if (!mesh) {
        mesh = MakeAsset<Mesh>();
        mesh->SetAssetName("Spline Modeling Mesh");
        const size_t vertexCount = size_t(ringSegments) * size_t(heightSegments + 1);
        vertices.assign(vertexCount, {});
        uvs.assign(vertexCount, {});
        triangles.assign(size_t(ringSegments) * size_t(heightSegments) * 6, 0);
        UpdateVertices();
        UpdateTriangles();
        UpdateUVs();
    } else {
        UpdateVertices();
    }
    // Runs after UpdateVertices, as it compares the new positions with the rest shape.
    UpdateDeformation();
    MeshData& data = mesh->Edit();
    data.colors = colors;
    // Normals are derived from positions and indices, so both must be in the mesh by now. They are
    // copied out for the seam repair and then written back.
    data.RecalculateNormals();
    normals = data.normals;
    FixNormals();
    data.normals = normals;
    return mesh;
}

// Reordering rewrites points, so it works on private copies and leaves the reference curves as the
// player shaped them. The copies are refreshed on each build, before the reordering, and sampled
// only after it.
void SplineModelingMeshGenerator::UpdateVertices() {
    if (!leftCurve) {
        leftCurve = std::make_unique<AkimaSpline2D>(*referenceLeftCurve);
        rightCurve = std::make_unique<AkimaSpline2D>(*referenceRightCurve);
        backCurve = std::make_unique<AkimaSpline2D>(*referenceBackCurve);
        forwardCurve = std::make_unique<AkimaSpline2D>(*referenceForwardCurve);
    } else {
        leftCurve->UpdateWith(*referenceLeftCurve);
        rightCurve->UpdateWith(*referenceRightCurve);
        backCurve->UpdateWith(*referenceBackCurve);
        forwardCurve->UpdateWith(*referenceForwardCurve);
    }
    ReorderSplinesForMinMax(*leftCurve, *rightCurve);
    ReorderSplinesForMinMax(*forwardCurve, *backCurve);
    leftSamples.Update(leftCurve.get(), CurveResolution);
    rightSamples.Update(rightCurve.get(), CurveResolution);
    forwardSamples.Update(forwardCurve.get(), CurveResolution);
    backSamples.Update(backCurve.get(), CurveResolution);
    ringSamples.Update(ringCurve, CurveResolution);

    // The last row is never written, and stays at the origin.
    std::fill(vertices.begin() + ptrdiff_t(ringSegments) * heightSegments, vertices.end(), Vector3());
    // Rows can run in parallel because each one writes its own span of ringSegments vertices and
    // only reads the shared sample tables.
    ParallelFor(heightSegments, [this](int row) { GenerateRow(row); }, 1);
    mesh->Edit().positions = vertices;
}

void SplineModelingMeshGenerator::GenerateRow(int row) {
    const float t = float(row) / float(heightSegments - 1);
    const Vector2 left = leftSamples.Evaluate(t), right = rightSamples.Evaluate(t);
    const Vector2 forward = forwardSamples.Evaluate(t), back = backSamples.Evaluate(t);
    // Heights around the row, keyed by the angle from forward as a fraction of a turn. At 90
    // degrees the key is 0.25 and the height is the right profile's; at 45 degrees it is halfway
    // between forward and right. The profiles may differ in height at the same t, so a row need
    // not be level.
    const std::array<Vector2, 9> keys{{{-1, forward.y},
                                       {-0.75f, right.y},
                                       {-0.5f, back.y},
                                       {-0.25f, left.y},
                                       {0, forward.y},
                                       {0.25f, right.y},
                                       {0.5f, back.y},
                                       {0.75f, left.y},
                                       {1, forward.y}}};
    // Maps the ring's -1 to 1 onto the span between opposite profiles. With left.x = -1 and
    // right.x = 2, the centre is 0.5 and the half-width 1.5, so q.x = 1 lands on 2 and q.x = -1 on
    // -1. Moving one profile therefore shifts and rescales the whole cross-section.
    const float centreX = (left.x + right.x) * 0.5f, halfWidth = (right.x - left.x) * 0.5f;
    const float centreZ = (forward.x + back.x) * 0.5f, halfDepth = (forward.x - back.x) * 0.5f;
    for (int column = 0; column < ringSegments; ++column) {
        // The first and last columns sample the two ends of the ring. On a closed ring they
        // coincide, which gives the seam two sets of vertices with separate texture coordinates.
        const Vector3 q = ringSamples.Evaluate(float(column) / float(ringSegments - 1));
        const Vector3 direction = Normalized(Vector3(q.x, 0, q.z));
        const float angle = SignedAngle(Axis::Forward, direction, Axis::Up);
        const float height = EvaluateKeys(keys, angle / 360);
        vertices[size_t(column + row * ringSegments)] =
            Vector3(centreX + halfWidth * q.x, height, centreZ + halfDepth * q.z) * scale;
    }
}

// Gives degrees, positive from forward towards right when the axis is up. The clamp keeps rounding
// from pushing the cosine past 1, where acos would return NaN.
float SplineModelingMeshGenerator::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float cosine = Clamp(Dot(Normalized(from), Normalized(to)), -1.0f, 1.0f);
    const float side = Dot(axis, Cross(from, to));
    const float sign = side > 0 ? 1.0f : side < 0 ? -1.0f : 0.0f;
    return std::acos(cosine) * 57.29578f * sign;
}

// Linear interpolation over keys that must be non-empty and sorted by x; values outside their
// range take the nearest end key.
float SplineModelingMeshGenerator::EvaluateKeys(std::span<const Vector2> keys, float t) {
    if (keys.size() == 1) return keys[0].y;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Vector2 previous = keys[i - 1], current = keys[i];
        if (t <= previous.x) return previous.y;
        if (t > current.x) continue;
        float fraction = (t - previous.x) / (current.x - previous.x);
        // A NaN t passes both comparisons above and ends here, so it yields the second key's
        // height instead of spreading NaN into the vertex.
        fraction = std::isnan(fraction) ? 1 : Clamp01(fraction);
        return previous.y + (current.y - previous.y) * fraction;
    }
    return keys.back().y;
}

void SplineModelingMeshGenerator::UpdateTriangles() {
    size_t next = 0;
    const auto r = uint32_t(ringSegments);
    for (uint32_t j = 0; j < uint32_t(heightSegments); ++j) {
        for (uint32_t k = 0; k + 1 < r; ++k) {
            // One grid cell as two triangles sharing the diagonal a to c. With 120 columns, the
            // first cell is 0, 1, 121 and 0, 121, 120. Columns do not wrap round, as the last one
            // already repeats the first position on a closed ring.
            const uint32_t a = j * r + k, b = a + 1, c = b + r, d = a + r;
            for (const uint32_t index : {a, b, c, a, c, d}) triangles[next++] = index;
        }
    }
    mesh->Edit().indices = triangles;
}

// Coordinates depend on the grid and not on the shape, so they need no update when the curves
// change. The offsets keep them off the texture's border: with 120 columns, u runs from 2/123 to
// 121/123.
void SplineModelingMeshGenerator::UpdateUVs() {
    const int rows = heightSegments + 1;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < ringSegments; ++j) {
            uvs[size_t(j + i * ringSegments)] = {float(j + 2) / float(ringSegments + 3),
                                                 float(i + 2) / float(rows + 3)};
        }
    }
    MeshData& data = mesh->Edit();
    data.indices = triangles;
    data.uvs = uvs;
}

// The seam's two vertices touch different triangles and so get different normals, which would show
// as a crease. Both take the normalised mean.
void SplineModelingMeshGenerator::FixNormals() {
    for (int row = 0; row < heightSegments; ++row) {
        Vector3& first = normals[size_t(row * ringSegments)];
        Vector3& last = normals[size_t(row * ringSegments + ringSegments - 1)];
        const Vector3 mean = Normalized(first + last);
        first = last = mean;
    }
}

void SplineModelingMeshGenerator::UpdateDeformation() {
    // How far each point has come from the axis, against where the shape first put it: 0.5 is untouched, less is
    // pressed in and more pulled out. The dough's shader reads it from the colour's alpha. The distance is measured
    // against the shape's mean reach, the same for every point: a cross-section pressed at its rim scales the whole
    // of it, and points nearer the axis, which move less, show less of the press, so that a flat top pressed at its
    // edge is dented there rather than shaded in a wedge to its middle.
    const auto reach = [](Vector3 v) { return Length(Vector2(v.x, v.z)); };
    // Filled on the first build only, so that build becomes the rest shape which later ones are
    // measured against.
    if (restReach.empty()) {
        restReach.resize(vertices.size());
        float sum = 0;
        for (size_t i = 0; i < vertices.size(); ++i) sum += restReach[i] = reach(vertices[i]);
        meanRestReach = sum / float(std::max<size_t>(1, vertices.size()));
    }
    colors.resize(vertices.size(), Color::White);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const float rest = restReach[i];
        const float change = meanRestReach > 0 ? (reach(vertices[i]) - rest) / meanRestReach : 0;
        // Pressing in counts for more than pulling out: a change of -0.25 already gives alpha 0,
        // while +0.25 gives 0.8.
        colors[i].a = Clamp01(0.5f + (change > 0 ? change * 1.2f : change * 2.0f));
    }
}

// Replaces the grid coordinates with a projection from above, stretched over the mesh's bounds:
// with min.x = -2 and a width of 4, x = 1 gives u = 0.75. Later builds do not restore the grid
// coordinates. A flat extent gives 0 instead of dividing by zero.
void SplineModelingMeshGenerator::MapUVsToUpPlane() {
    if (!mesh) return;
    colors.resize(vertices.size(), Color::White);
    // Green stores how far the normal faces up: 1 for up, 0.5 for sideways, 0 for down. Alpha
    // keeps the deformation value.
    for (size_t i = 0; i < vertices.size(); ++i)
        colors[i] = Color(1, Clamp01(normals[i].y * 0.5f + 0.5f), 1, colors[i].a);
    const Bounds bounds = mesh->LocalBounds();
    const Vector3 min = bounds.Min(), size = bounds.size;
    for (size_t i = 0; i < vertices.size(); ++i) {
        uvs[i] = {size.x > 0 ? (vertices[i].x - min.x) / size.x : 0, size.z > 0 ? (vertices[i].z - min.z) / size.z : 0};
    }
    MeshData& data = mesh->Edit();
    data.uvs = uvs;
    data.colors = colors;
}

// Releases the sample tables; the mesh and the working curves are not touched here.
void SplineModelingMeshGenerator::Dispose() {
    backSamples.Dispose();
    forwardSamples.Dispose();
    leftSamples.Dispose();
    rightSamples.Dispose();
    ringSamples.Dispose();
}

// Among points of nearly equal height, the one nearest x = 0 wins, so a flat top is split close to
// the axis. Without segments the index is -1 and the height minus infinity.
std::pair<int, float> SplineModelingMeshGenerator::GetHighestPointOnSpline(const IAkimaSpline2D& spline) {
    int best = -1;
    float height = -Infinity;
    for (int i = 0; i < spline.SegmentCount(); ++i) {
        const Vector2 point = spline[i];
        if (point.y > height) best = i, height = point.y;
        if (Approximately(point.y, height) && std::abs(point.x) < std::abs(spline[best].x)) best = i, height = point.y;
    }
    return {best, height};
}

std::pair<int, float> SplineModelingMeshGenerator::GetLowestPointOnSpline(const IAkimaSpline2D& spline) {
    int best = -1;
    float height = Infinity;
    for (int i = 0; i < spline.SegmentCount(); ++i) {
        const Vector2 point = spline[i];
        if (point.y < height) best = i, height = point.y;
        if (Approximately(point.y, height) && std::abs(point.x) < std::abs(spline[best].x)) best = i, height = point.y;
    }
    return {best, height};
}

namespace {

/// A curve needs five points: a cut that would leave fewer is not made.
constexpr int MinimumPoints = 5;

}

// Makes opposite profiles meet at their common extremes. Where the higher one turns down again
// after its peak, that tail moves to the other curve, in reverse order so that it keeps climbing;
// the bottom is then treated in the same way.
void SplineModelingMeshGenerator::ReorderSplinesForMinMax(AkimaSpline2D& a, AkimaSpline2D& b) {
    {
        const std::vector<Vector2> pa = a.Points(), pb = b.Points();
        const int na = int(pa.size()), nb = int(pb.size());
        const auto [ia, ya] = GetHighestPointOnSpline(a);
        const auto [ib, yb] = GetHighestPointOnSpline(b);
        // With 8 points and the peak at index 5, a keeps points 0 to 5 and b gains points 6 and 5,
        // so both now end at the peak.
        if (ia != na - 1 && ya > yb && ia + 1 >= MinimumPoints) {
            std::vector<Vector2> newB = pb;
            for (int i = na - 2; i >= ia; --i) newB.push_back(pa[size_t(i)]);
            a.CreateSpline({pa.begin(), pa.begin() + ia + 1});
            b.CreateSpline(std::move(newB));
        } else if (!(ya > yb) && ib != nb - 1 && ib + 1 >= MinimumPoints) {
            std::vector<Vector2> newA = pa;
            for (int i = nb - 2; i >= ib; --i) newA.push_back(pb[size_t(i)]);
            b.CreateSpline({pb.begin(), pb.begin() + ib + 1});
            a.CreateSpline(std::move(newA));
        }
    }
    // Read again because the cut at the top may have changed both curves and their point counts.
    const std::vector<Vector2> pa = a.Points(), pb = b.Points();
    const int na = int(pa.size()), nb = int(pb.size());
    const auto [ja, za] = GetLowestPointOnSpline(a);
    const auto [jb, zb] = GetLowestPointOnSpline(b);
    // With the lowest point at index 3, a now starts there and b gains points 3 and 2 ahead of its
    // own, so both start at the same place.
    if (ja != 0 && za < zb && na - ja >= MinimumPoints) {
        std::vector<Vector2> newB;
        for (int i = ja; i >= 2; --i) newB.push_back(pa[size_t(i)]);
        newB.insert(newB.end(), pb.begin(), pb.end());
        a.CreateSpline({pa.begin() + ja, pa.end()});
        b.CreateSpline(std::move(newB));
    } else if (jb != 0 && !(za < zb) && nb - jb >= MinimumPoints) {
        std::vector<Vector2> newA;
        for (int i = jb; i >= 2; --i) newA.push_back(pb[size_t(i)]);
        newA.insert(newA.end(), pa.begin(), pa.end());
        b.CreateSpline({pb.begin() + jb, pb.end()});
        a.CreateSpline(std::move(newA));
    }
}

}
