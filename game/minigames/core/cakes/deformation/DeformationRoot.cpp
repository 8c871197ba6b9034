/*
 * Computes the warp of a cake layer and drives the components that follow it. `UpdateDeformation`
 * turns the shape numbers into one matrix for the base and one for the top, then lets each
 * gathered component call `Warp` for its points. `Warp` adds noise and bulge in the original space
 * and then blends the two matrices by height. Since `Warp` reads the stored matrices, a changed
 * shape number such as `height` or `bend` shows only after another `UpdateDeformation`.
 */
#include "game/minigames/core/cakes/deformation/DeformationRoot.h"

#include "engine/core/Error.h"
#include "engine/core/Reflection.h"
#include "engine/core/math/Noise.h"
#include "game/minigames/core/cakes/deformation/DeformationComponents.h"

namespace Corvane::Project {
namespace {

/// One pair of axes is taken twice. Stored cakes depend on it for their shape.
float SampleNoise3D(Vector3 p) {
    return (PerlinNoise(p.x, p.y) + PerlinNoise(p.y, p.z) + PerlinNoise(p.z, p.x) + PerlinNoise(p.y, p.z) +
            PerlinNoise(p.z, p.y) + PerlinNoise(p.x, p.z)) /
           6;
}

Vector3 Get3DNoise(Vector3 point) {
    point += 10000.0f;
    // The second and third samples are taken 50000 away along y and z. Without these shifts all
    // three axes would get the same value and points would move only along one diagonal.
    return {SampleNoise3D(point), SampleNoise3D(point + Vector3(0, 50000, 0)),
            SampleNoise3D(point + Vector3(0, 0, 50000))};
}

}

void DeformationRoot::Reflect(TypeBuilder<DeformationRoot>& type) {
    using Root = DeformationRoot;
    type.Base<Component>()
        .Field("bottom", &Root::bottom)
        .Field("top", &Root::top)
        .Field("halfBaseWidth", &Root::halfBaseWidth);
    type.Field("deformationRadius", &Root::deformationRadius).Field("noiseType", &Root::noiseType);
    type.Field("noiseMap", &Root::noiseMap).Field("noiseScale", &Root::noiseScale);
    type.Field("noiseStrength", &Root::noiseStrength).Field("noiseSeed", &Root::noiseSeed);
    type.Field("height", &Root::height).Field("widthRadius", &Root::widthRadius).Field("bend", &Root::bend);
    type.Field("twist", &Root::twist).Field("taper", &Root::taper).Field("bulge", &Root::bulge);
    type.Field("scale", &Root::scale).Field("noise", &Root::noise);
}

void DeformationRoot::OnValidate(Validation& validation) {
    validation.Expect(halfBaseWidth > 0 && deformationRadius > 0,
                      "halfBaseWidth and deformationRadius must be above 0");
    // A template starts unstretched, so the lift in `topMatrix` starts at zero.
    validation.Expect(std::abs(height - (top - bottom)) < 1e-4f, "height must be top - bottom");
    validation.Expect(noiseMap || noiseType != DeformationNoiseType::TwoDimensionalOnTop,
                      "this noiseType needs a noiseMap");
}

void DeformationRoot::Initialize(bool force) {
    // Children added after the first call are not noticed until someone forces a new gathering.
    // The list is cleared then, so no component is updated twice.
    if (std::exchange(isInitialized, true) && !force) return;
    components.clear();
    const auto add = [this](const auto& found) { components.insert(components.end(), found.begin(), found.end()); };
    add(GetComponentsInChildren<DeformationRenderer>(Inactive::Include));
    add(GetComponentsInChildren<DeformationTransform>(Inactive::Include));
    add(GetComponentsInChildren<DeformationRepeatingPatternScaler>(Inactive::Include));
    colliders = GetComponentsInChildren<DeformationCollider>(Inactive::Include);
}

void DeformationRoot::UpdateDeformation() {
    Initialize(false);
    // For example, a `widthRadius` of 0.14 over a `halfBaseWidth` of 0.2 gives 0.7 at the base,
    // and a `taper` of 0.1 makes it 0.8 at the top. With `top` 0.2, `bottom` 0 and `height` 0.14
    // the lift is -0.06, which brings the top edge from 0.2 to 0.14.
    const float across = widthRadius / halfBaseWidth * scale;
    topMatrix = ComposeMatrix({0, height - (top - bottom), 0}, FromEuler(bend.x, twist, bend.y),
                              {across + taper, scale, across + taper});
    bottomMatrix = ComposeMatrix({}, {}, {across, scale, across});
    for (const auto& component : components) {
        if (component) component->UpdateDeformation(*this);
    }
    // Last, because the colliders take the meshes that the renderers have just produced.
    UpdateMeshColliders();
}

void DeformationRoot::UpdateMeshColliders() {
    for (const auto& collider : colliders) {
        if (collider) collider->BakeCollision();
    }
}

Vector3 DeformationRoot::Warp(Vector3 point, std::optional<Vector3> normal) const {
    // Taken before noise and bulge move the point, so they cannot change its share of the two
    // matrices.
    const float t = InverseLerp(bottom, top, point.y);
    if (noise > 0 && noiseType == DeformationNoiseType::ThreeDimensional) {
        // Samples from 0 to 1 become offsets from -1 to 1, so points move both ways. With a
        // strength of 0.02 and a `noise` of 0.5 the shift is about 0.01 per axis at most.
        point += (2.0f * Get3DNoise(point * noiseScale + float(noiseSeed)) - 1.0f) * (noiseStrength * noise);
    } else if (noise > 0 && noiseType != DeformationNoiseType::TwoDimensionalOnTop) {
        throw ArgumentError("noiseType is out of range: {}", int(noiseType));
    } else if (noise > 0 && normal) {
        // Sampled from above, so points on one vertical line share a value. The factor `t` fades
        // the push out towards the base, which stays flat.
        const float sample = noiseMap->Sample(Vector2(point.z, point.x) * noiseScale).a;
        point += *normal * ((2 * sample - 1) * noiseStrength * t * noise);
    }
    if (bulge != 0) {
        const float nearness = Clamp01(t * (1 - Distance(point, {0, top, 0}) / deformationRadius));
        // The curve rises fast and levels off at the middle. A point on the top 0.125 from the
        // middle, with a radius of 0.25, has a nearness of 0.5 and gets 0.75 of the bulge. A
        // negative bulge sinks the top instead.
        point.y += bulge * (1 - (1 - nearness) * (1 - nearness));
    }
    return Lerp(TransformPoint(bottomMatrix, point), TransformPoint(topMatrix, point), t);
}

// The matrices are passed in and noise and bulge are left out, so the line can be traced for a
// shape the root does not have at the moment.
Vector3 DeformationRoot::GetSplinePosition(float t, const Matrix4& atBottom, const Matrix4& atTop) const {
    const Vector3 point(0, LerpUnclamped(bottom, top, t), 0);
    return Lerp(TransformPoint(atBottom, point), TransformPoint(atTop, point), t);
}

}
