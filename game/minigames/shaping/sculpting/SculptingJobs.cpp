/*
 * Does the arithmetic of sculpting for single triangles and vertices: where a ray meets a mesh,
 * how factors are smoothed, and how normals and the drawn mesh are rebuilt. Normals pass through
 * three jobs in order: one for each face, then their sum at each vertex, then unit length as the
 * drawn vertex is written. Curves must be sampled with Update before a job reads them. The
 * parallel jobs take their count from one span, so the spans read at the same index must cover it.
 */
#include "game/minigames/shaping/sculpting/SculptingJobs.h"

#include "engine/core/Error.h"
#include "engine/core/tasks/Jobs.h"

#include <limits>

namespace Corvane::Project {

void NativeCurve::Update(const AnimationCurve* curve, int resolution) {
    if (!curve) throw Error("Animation curve is null.");
    preWrapMode = curve->preWrapMode;
    postWrapMode = curve->postWrapMode;
    // One sample is kept even for a resolution of zero or less, so an updated curve is not empty.
    values.resize(std::max(resolution, 1));
    for (int k = 0; k < std::ssize(values); ++k) values[k] = curve->Evaluate(float(k) / float(values.size()));
}

// The samples are spread over 0..1: with 50 of them, t = 0.5 gives x = 24.5, halfway between
// samples 24 and 25. Without samples, as after Dispose, the result is 0.
float NativeCurve::Evaluate(float t) const {
    const int n = int(values.size());
    if (n == 0) return 0;
    if (n == 1) return values[0];
    if (t < 0) {
        // Looping turns -0.25 into 0.75, while PingPong mirrors it to 0.25.
        if (preWrapMode == WrapMode::Loop)
            t = 1 - std::fmod(std::abs(t), 1.0f);
        else if (preWrapMode == WrapMode::PingPong)
            t = PingPong(t, 1);
        else
            return values[0];
    } else if (t > 1) {
        // Here 1.25 becomes 0.25 when looping and 0.75 when mirrored.
        if (postWrapMode == WrapMode::Loop)
            t = std::fmod(t, 1.0f);
        else if (postWrapMode == WrapMode::PingPong)
            t = PingPong(t, 1);
        else
            return values[n - 1];
    }
    const float x = t * float(n - 1);
    // At t = 1 both i and j are the last sample, so nothing is read past the end.
    const int i = std::clamp(int(x), 0, n - 1);
    const int j = i + 1 >= n ? n - 1 : i + 1;
    return values[i] + (values[j] - values[i]) * (x - float(i));
}

float NativeCurve::Repeat(float t, float length) {
    const float value = t - std::floor(t / length) * length;
    // A length of zero leads to not a number, which becomes 0.
    return std::isnan(value) ? 0 : std::clamp(value, 0.0f, length);
}

float NativeCurve::PingPong(float t, float length) {
    return length - std::abs(Repeat(t, 2 * length) - length);
}

// Solves for the distance t and for u and v, the weights of p2 and p3 at the crossing point (the
// Moller-Trumbore method). The point lies inside while neither weight is negative and their sum is
// at most 1.
float RaycastSculptingMeshJob::Intersect(Vector3 p1, Vector3 p2, Vector3 p3, const Ray& ray) {
    constexpr float epsilon = std::numeric_limits<float>::denorm_min();
    const Vector3 e1 = p2 - p1, e2 = p3 - p1;
    const Vector3 p = Cross(ray.direction, e2);
    const float det = Dot(e1, p);
    // Epsilon is the smallest positive float, so this rejects just a determinant of zero: a ray
    // parallel to the plane, or a triangle without area.
    if (det > -epsilon && det < epsilon) return -1;
    const float inverse = 1 / det;
    const Vector3 s = ray.origin - p1;
    const float u = Dot(s, p) * inverse;
    if (u < 0 || u > 1) return -1;
    const Vector3 q = Cross(s, e1);
    const float v = Dot(ray.direction, q) * inverse;
    if (v < 0 || u + v > 1) return -1;
    const float t = Dot(e2, q) * inverse;
    // A crossing at or behind the ray's origin counts as a miss.
    return t > epsilon ? t : -1;
}

void RaycastSculptingMeshJob::Execute(int triangle) const {
    const size_t first = size_t(triangle) * 3;
    const float t = Intersect(inputVertices[inputTriangles[first]], inputVertices[inputTriangles[first + 1]],
                              inputVertices[inputTriangles[first + 2]], ray);
    rayResults[triangle] = {t > 0, t};
}

void RaycastSculptingMeshJob::Run() const {
    ParallelFor(int(rayResults.size()), [this](int i) { Execute(i); }, 64);
}

// The index counts touched vertices, not mesh vertices: touchingIndices translates it for the
// position, while the factors use it directly.
void SmoothBrushJob::Execute(int index) const {
    const Vector3 vertex = inputVertices[touchingIndices[index]];
    const float weight = brushCurve->Evaluate(Distance(vertex, point) / brushSize);
    // The upper limit stops a long frame from overshooting. With a blend of 0.5, a factor of 0.2
    // pulled towards 0.8 becomes 0.5.
    const float blend = std::clamp(weight * smoothStrength * deltaTime, 0.0f, 1.0f);
    const float smoothed = inputFactors[index] + (factor - inputFactors[index]) * blend;
    // Nothing that is not a number is ever stored.
    outputFactors[index] = std::isfinite(smoothed) ? smoothed : inputFactors[index];
}

void SmoothBrushJob::Run() const {
    ParallelFor(int(touchingIndices.size()), [this](int i) { Execute(i); }, 32);
}

Vector3 CalculateTriangleNormalsJob::CalculateSurfaceNormal(Vector3 a, Vector3 b, Vector3 c) {
    // Scaled up, so that very small triangles keep a usable direction.
    const Vector3 normal = Cross((b - a) * 100000.0f, (c - a) * 100000.0f);
    const float lengthSquared = Dot(normal, normal);
    // The negated test also catches a length that is not a number.
    if (!(lengthSquared > 0) || !std::isfinite(lengthSquared)) return Vector3(0);
    return normal * (1 / std::sqrt(lengthSquared));
}

void CalculateTriangleNormalsJob::Execute(int triangle) const {
    const size_t first = size_t(triangle) * 3;
    outputTriangleNormals[triangle] =
        CalculateSurfaceNormal(inputVertices[inputTriangles[first]], inputVertices[inputTriangles[first + 1]],
                               inputVertices[inputTriangles[first + 2]]);
}

void CalculateTriangleNormalsJob::Run() const {
    ParallelFor(int(outputTriangleNormals.size()), [this](int i) { Execute(i); }, 64);
}

// Adds to what outputNormals already holds, so the caller must zero it first. Unit face normals
// make large and small faces count alike.
void AggregateTriangleNormalsJob::Execute() const {
    if (inputTriangles.size() < 3) return;
    for (size_t triangle = 0; triangle < inputTriangleNormals.size(); ++triangle) {
        for (size_t corner = 0; corner < 3; ++corner)
            outputNormals[inputTriangles[triangle * 3 + corner]] += inputTriangleNormals[triangle];
    }
}

void GenerateSculptUVMeshJob::Execute(int vertex) const {
    const auto source = vertexMapping->find(vertex);
    if (source == vertexMapping->end()) return;
    const int s = source->second;
    outputVertices[vertex] = inputVertices[s];
    const Vector3 normal = inputNormals[s];
    const float length = Length(normal);
    // The summed normals are not of unit length. Opposite faces can cancel out, and zero is then
    // written to avoid dividing by almost nothing.
    outputNormals[vertex] = length > 0.00001f ? normal / length : Vector3(0);
    outputColors[vertex] = Color(0, normalCurve->Evaluate(inputSculptStrengths[s]), 0, 0);
}

void GenerateSculptUVMeshJob::Run() const {
    ParallelFor(int(outputVertices.size()), [this](int i) { Execute(i); }, 128);
}

}
