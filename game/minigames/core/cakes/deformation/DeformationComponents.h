#pragma once

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/events/SafeEvent.h"

// The parts of a layer that follow its `DeformationRoot`. A reference left empty means the component on the same
// object.
namespace Corvane::Project {

class DeformationRoot;

class DeformationComponent : public Component {
public:
    virtual void UpdateDeformation(const DeformationRoot& root) = 0;
};

/// Gives a renderer a warped copy of its mesh. Normals turn with their faces, so the smoothing stays as it was.
class DeformationRenderer : public DeformationComponent {
public:
    static void Reflect(TypeBuilder<DeformationRenderer>& type);
    void UpdateDeformation(const DeformationRoot& root) override;

private:
    Ref<MeshRenderer> meshFilter;
    /// Stored, so that a clone of a warped layer starts from the same shape.
    Ref<Mesh> sourceMesh;
    Ref<Mesh> meshInstance;
};

/// Keeps its object on the warped surface, and tilts it to match.
class DeformationTransform : public DeformationComponent {
public:
    static void Reflect(TypeBuilder<DeformationTransform>& type);
    void UpdateDeformation(const DeformationRoot& root) override;

private:
    // In the root's space.
    Vector3 startPosition, startLocalNormal;
    Quaternion startRotation;
    bool cachedPositions = false;
};

/// Keeps a pattern round the side in proportion.
class DeformationRepeatingPatternScaler : public DeformationComponent {
public:
    static void Reflect(TypeBuilder<DeformationRepeatingPatternScaler>& type);
    void UpdateDeformation(const DeformationRoot& root) override;

private:
    Ref<Renderer> renderer;
    float originalPatternHeight = 0.0675f, referenceTextureScaleX = 4;
};

/// Hands the warped mesh to a collider.
class DeformationCollider : public Component {
public:
    static void Reflect(TypeBuilder<DeformationCollider>& type);

    void BakeCollision();
    /// Against this collider alone.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;

    SafeEvent<> OnCollisionBaked;

private:
    Ref<MeshCollider> GetCollider() const { return meshCollider ? meshCollider : GetComponent<MeshCollider>(); }

    Ref<MeshCollider> meshCollider;
    Ref<MeshRenderer> deformationMeshFilter;
};

}
