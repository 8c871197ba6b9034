/*
 * Poses a skinned mesh on the CPU and hands the result to a mesh collider. Setup runs once and
 * turns the skin's per-vertex bone weights into a list per bone, with each vertex already in that
 * bone's space. Each rebuild then adds up the bones' contributions in world space, brings the sum
 * back into the object's space and gives the collider the mesh.
 */
#include "game/minigames/core/physics/SkinnedCollisionHelper.h"

#include "engine/core/Reflection.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Corvane::Project {

void SkinnedCollisionHelper::Reflect(TypeBuilder<SkinnedCollisionHelper>& type) {
    type.Base<Component>().Field("forceUpdate", &SkinnedCollisionHelper::forceUpdate);
    type.Field("updateOncePerFrame", &SkinnedCollisionHelper::updateOncePerFrame);
}

void SkinnedCollisionHelper::OnStart() {
    if (!isInitialized) UpdateCollisionMesh();
}

void SkinnedCollisionHelper::OnUpdate() {
    if (!forceUpdate) return;
    // Cleared before the rebuild, so one request gives one rebuild; with `updateOncePerFrame` off
    // it stays true and the next frame rebuilds again.
    forceUpdate = !updateOncePerFrame;
    UpdateCollisionMesh();
}

void SkinnedCollisionHelper::Initialize() {
    if (isInitialized) return;
    skinnedMeshRenderer = GetComponent<SkinnedMeshRenderer>();
    meshCollider = GetComponent<Engine::MeshCollider>();
    if (!skinnedMeshRenderer || !meshCollider) {
        return Log::Error("[SkinnedCollisionHelper] {} is missing SkinnedMeshRenderer or MeshCollider!",
                          Owner()->Name());
    }

    nodeWeights.clear();
    // One entry per bone in the renderer's order, because the skin's bone numbers index this list
    // below.
    for (const Ref<SceneObject>& bone : skinnedMeshRenderer->bones) nodeWeights.push_back({bone, {}});
    const MeshData& skin = skinnedMeshRenderer->mesh->Data();
    for (int vertex = 0; vertex < std::ssize(skin.boneWeights); ++vertex) {
        const auto& [bones, weights] = skin.boneWeights[vertex];
        for (size_t i = 0; i < bones.size(); ++i) {
            if (weights[i] == 0) continue;
            const Vector3 inBone = TransformPoint(skin.bindPoses.at(bones[i]), skin.positions.at(vertex));
            nodeWeights.at(bones[i]).weights.push_back({vertex, inBone, weights[i]});
        }
    }
    // Set last, so a call that found a component missing leaves it false and the next call looks
    // again.
    isInitialized = true;
}

void SkinnedCollisionHelper::UpdateCollisionMesh() {
    Initialize();
    if (!isInitialized) return;
    if (!createdMesh) createdMesh = MakeAsset<Mesh>();

    const MeshData& skin = skinnedMeshRenderer->mesh->Data();
    MeshData& posed = createdMesh->Edit();
    // The loop below adds to these positions, so they must start from zero on each rebuild.
    posed.positions.assign(skin.positions.size(), {});
    for (const auto& [bone, weights] : nodeWeights) {
        for (const VertexWeight& entry : weights) {
            // A weighted average: a vertex that one bone puts at x = 2 with weight 0.75 and
            // another at x = 6 with weight 0.25 ends at 1.5 + 1.5 = 3.
            posed.positions.at(entry.index) += bone->TransformPoint(entry.localPosition) * entry.weight;
        }
    }
    const Matrix4 toLocal = Owner()->WorldToLocal();
    for (Vector3& position : posed.positions) position = TransformPoint(toLocal, position);
    posed.uvs = skin.uvs;
    posed.indices = skin.indices;
    meshCollider->mesh = createdMesh;
}

}
