#pragma once

#include "engine/core/Math.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/core/math/Shapes.h"

#include <span>
#include <unordered_map>
#include <vector>

// The sculpting work that touches every triangle or every vertex. Each job holds views of its inputs and outputs, which
// nobody else touches while it runs, and writes only its own index of its outputs, unless it runs as one piece.

namespace Corvane::Project {

/// A curve sampled at even steps, which worker threads can read.
class NativeCurve {
public:
    /// How sculpting samples every curve.
    static constexpr int Resolution = 50;

    bool IsCreated() const { return !values.empty(); }
    /// Samples at k / resolution, so the last sample lies short of the end.
    void Update(const AnimationCurve* curve, int resolution = Resolution);
    /// Linear between the samples; beyond 0..1 as the curve's wrap modes say.
    float Evaluate(float t) const;
    void Dispose() { values = {}; }

    static float Repeat(float t, float length);
    static float PingPong(float t, float length);

    std::vector<float> values;
    WrapMode preWrapMode = WrapMode::Clamp, postWrapMode = WrapMode::Clamp;
};

struct JobRayResult {
    bool hit = false;
    float distance = -1;
};

/// The pointer's ray against one sub-mesh of a piece, in the piece's space.
struct RaycastSculptingMeshJob {
    /// The distance along the ray, or -1. Both sides of a triangle are hit.
    static float Intersect(Vector3 p1, Vector3 p2, Vector3 p3, const Ray& ray);
    void Execute(int triangle) const;
    /// Over every triangle, in batches of 64.
    void Run() const;

    Ray ray;
    int submeshId = 0;
    int sculptId = 0;
    std::span<const Vector3> inputVertices;
    std::span<const uint32_t> inputTriangles;
    std::span<JobRayResult> rayResults;
};

/// Pulls the factors under the smooth brush towards `factor`, their weighted mean.
struct SmoothBrushJob {
    void Execute(int index) const;
    void Run() const;

    Vector3 point;
    float factor = 0, smoothStrength = 0, brushSize = 1, deltaTime = 0;
    std::span<const Vector3> inputVertices;
    /// One for each touched vertex, as are the outputs.
    std::span<const float> inputFactors;
    std::span<const int> touchingIndices;
    const NativeCurve* brushCurve = nullptr;
    std::span<float> outputFactors;
};

struct CalculateTriangleNormalsJob {
    /// Unit length; zero for a triangle without area.
    static Vector3 CalculateSurfaceNormal(Vector3 a, Vector3 b, Vector3 c);
    void Execute(int triangle) const;
    void Run() const;

    std::span<const Vector3> inputVertices;
    std::span<const uint32_t> inputTriangles;
    std::span<Vector3> outputTriangleNormals;
};

/// Adds each face's normal to its three vertices. It runs as one piece, because faces share vertices.
struct AggregateTriangleNormalsJob {
    void Execute() const;

    std::span<const uint32_t> inputTriangles;
    std::span<const Vector3> inputTriangleNormals;
    std::span<Vector3> outputNormals;
};

/// Gives each vertex of the drawn mesh the place, normal and worked look of the sculpted vertex it follows.
struct GenerateSculptUVMeshJob {
    void Execute(int vertex) const;
    void Run() const;

    /// From the drawn mesh's vertex to the sculpted one. A vertex without one is left as it was.
    const std::unordered_map<int, int>* vertexMapping = nullptr;
    std::span<const Vector3> inputVertices;
    std::span<const float> inputSculptStrengths;
    std::span<const Vector3> inputNormals;
    std::span<Vector3> outputVertices;
    std::span<Vector3> outputNormals;
    const NativeCurve* normalCurve = nullptr;
    /// The curve's value in green.
    std::span<Color> outputColors;
};

}
