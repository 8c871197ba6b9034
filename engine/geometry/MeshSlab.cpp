/*
 * Flattens the ends of a mesh onto two planes across x, keeping its vertex count and triangles.
 * Profile measures the centre and radius of the cross-section bin by bin, and SlabAlongX uses it
 * to fit each vertex beyond a plane into the section at that plane. The profile is taken from the
 * untouched input, so vertices already moved cannot distort it.
 */
#include "engine/geometry/MeshSlab.h"

namespace Corvane::Engine {
namespace {

constexpr int Bins = 48;

/// The centre line and the girth of a mesh along x, sampled in equal bins.
struct Profile {
    float minX = 0, width = 1;
    std::array<Vector2, Bins> centres{};
    std::array<float, Bins> radii{};

    explicit Profile(const MeshData& mesh) {
        const Bounds bounds = mesh.CalculateBounds();
        minX = bounds.Min().x;
        width = std::max(bounds.size.x, 1e-6f);
        std::array<int, Bins> counts{};
        for (const Vector3& p : mesh.positions) {
            const int bin = BinOf(p.x);
            centres[bin] += Vector2(p.y, p.z);
            ++counts[bin];
        }
        // NaN marks a bin without vertices, as zero is a valid centre. The centres must be known
        // before the second pass measures radii from them.
        for (int i = 0; i < Bins; ++i) centres[i] = counts[i] > 0 ? centres[i] / float(counts[i]) : Vector2(NAN);
        Fill(centres, [](Vector2 v) { return !std::isnan(v.x); });
        for (const Vector3& p : mesh.positions) {
            const int bin = BinOf(p.x);
            radii[bin] = std::max(radii[bin], Length(Vector2(p.y, p.z) - centres[bin]));
        }
        Fill(radii, [](float r) { return r > 0; });
    }

    // With minX = 0 and width = 2, x = 0.5 falls in bin 12. The far end gives 48, which the clamp
    // brings back to the last bin.
    int BinOf(float x) const { return std::clamp(int((x - minX) / width * Bins), 0, Bins - 1); }

    /// Empty bins take the nearest filled one's value.
    template <class T, class F> static void Fill(std::array<T, Bins>& values, F isFilled) {
        for (int i = 0; i < Bins; ++i) {
            if (isFilled(values[i])) continue;
            for (int d = 1; d < Bins; ++d) {
                if (i - d >= 0 && isFilled(values[i - d])) {
                    values[i] = values[i - d];
                    break;
                }
                if (i + d < Bins && isFilled(values[i + d])) {
                    values[i] = values[i + d];
                    break;
                }
            }
        }
    }
};

}

MeshData SlabAlongX(const MeshData& mesh, float from, float to) {
    MeshData slab = mesh;
    if (mesh.positions.empty()) return slab;
    const Profile profile(mesh);
    if (slab.normals.size() != slab.positions.size()) slab.RecalculateNormals();
    for (size_t i = 0; i < slab.positions.size(); ++i) {
        Vector3& p = slab.positions[i];
        const float plane = p.x < from ? from : p.x > to ? to : p.x;
        if (plane == p.x) continue;
        const int here = profile.BinOf(p.x), there = profile.BinOf(plane);
        // Pressed onto the plane within the section there, so that nothing sticks out past the cut's rim.
        const Vector2 offset = Vector2(p.y, p.z) - profile.centres[here];
        // A section of radius 2 pressed onto one of radius 1 is halved; pressed onto a wider one
        // it keeps its size.
        const float shrink = std::min(1.0f, profile.radii[there] / std::max(profile.radii[here], 1e-6f));
        const Vector2 onPlane = profile.centres[there] + offset * shrink;
        p = Vector3(plane, onPlane.x, onPlane.y);
        // p.x has already become the plane here, so the comparison tells the two ends apart.
        slab.normals[i] = Vector3(p.x <= from ? -1.0f : 1.0f, 0, 0);
    }
    return slab;
}

}
