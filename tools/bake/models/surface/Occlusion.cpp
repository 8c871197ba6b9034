/*
 * Darkens vertices by how near other surfaces stand in front of them. BakeOcclusion builds one
 * SkyProbe from all solids, then stores in each vertex the openness that the probe finds by
 * casting rays. Long edges whose middle is not as light as their ends suggest are split, and the
 * new vertices are probed in turn. The probe keeps its own copy of the geometry, so adding
 * vertices does not disturb it.
 */
#include "tools/bake/models/surface/Occlusion.h"

#include "tools/bake/models/surface/Refine.h"

namespace Corvane::Bake {
namespace {

constexpr int RayCount = 32;

Solids Shading(const Solids& solids) {
    Solids shading;
    std::ranges::copy_if(solids, std::back_inserter(shading), &Surface::shades);
    return shading;
}

class SkyProbe {
public:
    SkyProbe(const Solids& solids, const OcclusionSettings& settings)
        : settings(settings), whole(Merge(Shading(solids))), tree(whole.Bare()), floorHeight(Measure(solids).min.y) {
        // A sunflower spiral lifted onto the hemisphere weights directions as a matte surface does.
        for (int i = 0; i < RayCount; ++i) {
            // The factor below 1 leaves out the flattest rays: the last one still rises about 18
            // degrees above the surface.
            const float spread = std::sqrt(0.92f * (i + 0.5f) / RayCount), angle = i * 2.399963f;
            rays[i] = {spread * std::cos(angle), spread * std::sin(angle), std::sqrt(1 - spread * spread)};
        }
    }

    float Openness(const SurfaceVertex& vertex) const {
        const Vector3 normal = vertex.normal;
        const Vector3 u = Unit(glm::cross(Vector3(0, 1, 0), normal), {1, 0, 0});
        const glm::mat3 frame(u, glm::cross(normal, u), normal);
        // Lifted off the surface so that rays do not start on the very triangles around the
        // vertex.
        const Vector3 origin = vertex.position + normal * settings.reach * 0.06f;
        float shade = 0;
        for (Vector3 ray : rays) {
            const Vector3 direction = frame * ray;
            float distance = DistanceToCover(origin, direction);
            if (settings.floor && direction.y < 0) {
                distance = std::min(distance, std::max(origin.y - floorHeight, 0.0f) / -direction.y);
            }
            // A ray that meets nothing adds 0, and one stopped at half the reach adds 0.75. If all
            // stop there at full strength, the openness is 0.475.
            shade += 1 - distance * distance / (settings.reach * settings.reach);
        }
        return std::clamp(1 - 0.7f * settings.strength * shade / RayCount, 0.0f, 1.0f);
    }

private:
    /// A vertex buried in another solid looks out through it. Its own shade is never seen, and black would bleed along
    /// its triangles to where they are.
    float DistanceToCover(Vector3 origin, Vector3 direction) const {
        for (float travelled = 0; travelled < settings.reach;) {
            const auto hit = tree.Raycast(origin + direction * travelled, direction, settings.reach - travelled);
            if (!hit) break;
            // A triangle facing the ray is cover. One seen from behind is passed, and the small
            // step beyond it also makes sure that the loop ends.
            if (Dot(whole.At(*hit).normal, direction) < 0) return travelled + hit->distance;
            travelled += hit->distance + settings.reach * 0.01f;
        }
        return settings.reach;
    }

    OcclusionSettings settings;
    // Must be declared before `tree`, which is built from it.
    Surface whole;
    TriangleTree tree;
    float floorHeight;
    std::array<Vector3, RayCount> rays;
};

}

void BakeOcclusion(Solids& solids, const OcclusionSettings& settings) {
    if (settings.strength <= 0) return;
    const SkyProbe probe(solids, settings);
    const auto smeared = [&](const SurfaceVertex& a, const SurfaceVertex& b) {
        // Short edges are left alone, which bounds the work.
        if (glm::distance(a.position, b.position) < settings.reach * 1.2f) return false;
        const SurfaceVertex middle = Mix(a, b, 0.5f);
        return std::abs(probe.Openness(middle) - middle.openness) > 0.17f;
    };
    for (Surface& solid : solids) {
        // Counts the vertices already probed. New ones are added at the end, and need their
        // openness before the next round compares edges.
        size_t shaded = 0;
        const auto shadeNewVertices = [&] {
            for (; shaded < solid.vertices.size(); ++shaded) {
                solid.vertices[shaded].openness = probe.Openness(solid.vertices[shaded]);
            }
        };
        shadeNewVertices();
        for (int round = 0; round < 4; ++round) {
            SplitEdges(solid, smeared, 1);
            if (shaded == solid.vertices.size()) break;
            shadeNewVertices();
        }
    }
}

}
