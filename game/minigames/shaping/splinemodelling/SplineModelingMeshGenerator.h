#pragma once

#include "engine/core/Ref.h"
#include "game/minigames/core/splines/AkimaSpline2D.h"

namespace Corvane::Engine {
class Mesh;
}

namespace Corvane::Project {

/// A curve sampled evenly into a fixed table, read by straight lines between the samples.
template <int N> class SampledSpline {
public:
    using Value = Vector<N>;

    bool IsCreated() const { return !values.empty(); }
    /// Throws for a missing spline.
    void Update(const ISpline2D* spline, int resolution);
    /// The first sample below 0 and the last from 1.
    Value Evaluate(float t) const;
    void Dispose() { values.clear(); }
    const std::vector<Value>& Values() const { return values; }

private:
    std::vector<Value> values;
};

using SampledSpline2D = SampledSpline<2>;
using SampledSpline3D = SampledSpline<3>;

/// Lofts a closed mesh from a shape's five splines: every row is the ring, stretched to the reach of the four side
/// profiles at that height and lifted to their heights. Rows run from the bottom (t = 0) to the top, and a last row at
/// the origin closes the top band. Regenerating rewrites the same mesh in place.
class SplineModelingMeshGenerator {
public:
    static constexpr int CurveResolution = 50;

    SplineModelingMeshGenerator(int ringSegments, int heightSegments, float scale, const ISpline2D* ringCurve,
                                const ISpline2D* leftCurve, const ISpline2D* rightCurve, const ISpline2D* forwardCurve,
                                const ISpline2D* backCurve);

    /// The same mesh each time. The generator doesn't own it.
    Ref<Mesh> GenerateMesh();
    /// After `GenerateMesh`: a top-down texture mapping, and vertex colours whose green says how much each faces up.
    void MapUVsToUpPlane();
    void Dispose();

    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<Vector3>& Normals() const { return normals; }

    /// Re-cuts a pair of opposite profiles so that both begin at the pair's lowest point and end at its highest, which
    /// the loft needs when a bump was pulled beyond an end.
    static void ReorderSplinesForMinMax(AkimaSpline2D& a, AkimaSpline2D& b);
    /// Among points of about the same height, the one nearest the axis.
    static std::pair<int, float> GetHighestPointOnSpline(const IAkimaSpline2D& spline);
    static std::pair<int, float> GetLowestPointOnSpline(const IAkimaSpline2D& spline);
    /// Piecewise linear over keys sorted by position.
    static float EvaluateKeys(std::span<const Vector2> keys, float t);
    /// In degrees; a direction opposite to `from` gives 0.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

private:
    void UpdateVertices();
    void GenerateRow(int row);
    void UpdateTriangles();
    void UpdateUVs();
    void FixNormals();
    void UpdateDeformation();

    const ISpline2D* ringCurve;
    const ISpline2D *referenceLeftCurve, *referenceRightCurve, *referenceForwardCurve, *referenceBackCurve;
    std::unique_ptr<AkimaSpline2D> leftCurve, rightCurve, backCurve, forwardCurve;
    int ringSegments, heightSegments;
    Ref<Mesh> mesh;
    float scale;
    std::vector<Color> colors;
    /// Each vertex's distance from the axis in the shape as it was first lofted, and their mean, which every change is
    /// measured against.
    std::vector<float> restReach;
    float meanRestReach = 0;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Vector3> normals;
    std::vector<uint32_t> triangles;
    SampledSpline2D leftSamples, rightSamples, forwardSamples, backSamples;
    SampledSpline3D ringSamples;
};

}
