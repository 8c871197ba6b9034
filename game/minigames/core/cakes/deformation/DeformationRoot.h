#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace Corvane::Project {

class DeformationCollider;
class DeformationComponent;

enum class DeformationNoiseType { TwoDimensionalOnTop, ThreeDimensional };

/// Says how the meshes below it are warped. The base only takes the new width; the top is also tapered, bent, twisted
/// and lifted, and what lies between is blended by height. Lengths are in its own space.
class DeformationRoot : public Component {
public:
    static void Reflect(TypeBuilder<DeformationRoot>& type);

    /// Gathers the components below it, once unless forced.
    void Initialize(bool force);
    /// Warps them all from their original shapes, and bakes the colliders.
    void UpdateDeformation();
    void UpdateMeshColliders();

    /// The two-dimensional noise pushes along the normal, so a point without one gets none.
    Vector3 Warp(Vector3 point, std::optional<Vector3> normal = {}) const;
    /// The warped centre line, from the bottom at 0 to the top at 1.
    Vector3 GetSplinePosition(float t, const Matrix4& bottomMatrix, const Matrix4& topMatrix) const;

    float OriginalHeight() const { return std::abs(top - bottom); }
    float Width() const { return 2 * widthRadius; }
    void SetWidth(float value) { widthRadius = value / 2; }
    float BaseWidth() const { return 2 * halfBaseWidth; }
    void SetBaseWidth(float value) { halfBaseWidth = value / 2; }
    const Matrix4& TopMatrix() const { return topMatrix; }
    const Matrix4& BottomMatrix() const { return bottomMatrix; }

    // The original meshes
    float bottom = 0, top = 0, halfBaseWidth = 0;

    /// How far the bulge reaches from the middle of the top.
    float deformationRadius = 0.25f;
    DeformationNoiseType noiseType = DeformationNoiseType::TwoDimensionalOnTop;
    /// Its alpha is the two-dimensional noise.
    Ref<Texture> noiseMap;
    float noiseScale = 2.7f, noiseStrength = 0.02f;
    int noiseSeed = 0;

    // The shape to take
    float height = 0.2f, widthRadius = 0.2f;
    /// Degrees that the top turns about x and about z, and about y.
    Vector2 bend;
    float twist = 0;
    /// Added to the top's horizontal scale.
    float taper = 0;
    float bulge = 0, scale = 1, noise = 0;

private:
    void OnCreate() override { UpdateDeformation(); }
    void OnValidate(Validation& validation) override;

    bool isInitialized = false;
    /// Renderers, then transforms, then pattern scalers.
    std::vector<Ref<DeformationComponent>> components;
    std::vector<Ref<DeformationCollider>> colliders;
    Matrix4 topMatrix, bottomMatrix;
};

}
