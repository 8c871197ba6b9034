#pragma once

#include "engine/physics/Collider.h"

namespace Corvane::Engine {
class SkinnedMeshRenderer;
}

namespace Corvane::Project {

/// Gives the mesh collider beside it the shape of the skinned mesh there, as its bones stand: when it starts, and on
/// request.
class SkinnedCollisionHelper : public Component {
public:
    static void Reflect(TypeBuilder<SkinnedCollisionHelper>& type);

    void Initialize();
    void UpdateCollisionMesh();
    const Ref<Engine::MeshCollider>& MeshCollider() const { return meshCollider; }

    /// Asks for a rebuild in the next frame; without `updateOncePerFrame`, in every frame while it stays set.
    bool forceUpdate = false;
    bool updateOncePerFrame = true;

private:
    struct VertexWeight {
        int index;
        /// In the bone's space.
        Vector3 localPosition;
        float weight;
    };
    struct WeightList {
        Ref<SceneObject> transform;
        std::vector<VertexWeight> weights;
    };

    void OnStart() override;
    void OnUpdate() override;

    bool isInitialized = false;
    std::vector<WeightList> nodeWeights;
    Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
    Ref<Engine::MeshCollider> meshCollider;
    /// Always its own: a mesh that the collider came with may be an asset that others share.
    Ref<Mesh> createdMesh;
};

}
