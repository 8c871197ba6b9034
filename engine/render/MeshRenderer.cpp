/*
 * Supplies the mesh and matrix to draw for an object: either the shared mesh in the current
 * language, or a private copy bent by blend shapes and then bones. The bent copy is kept beside
 * the pose it was made from and rebuilt only when a fresh pose differs. That pose includes the
 * source's version, so an edit of the source also causes a rebuild.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Error.h"
#include "engine/core/Reflection.h"
#include "engine/text/Localization.h"

namespace Corvane::Engine {
namespace {

void ApplyBlendShapes(MeshData& data, std::span<const BlendShape> shapes, std::span<const float> weights) {
    if (weights.empty() || shapes.empty()) return;
    // Recalculated normals would show the seams, so the authored ones are moved by as much as those change.
    const std::vector<Vector3> authored = data.normals;
    data.RecalculateNormals();
    const std::vector<Vector3> before = data.normals;
    for (size_t shape = 0; shape < std::min(weights.size(), shapes.size()); ++shape) {
        // Weights are percentages, so 50 adds half of each delta, and the moves of several shapes
        // add up.
        for (size_t i = 0; i < data.positions.size(); ++i)
            data.positions[i] += shapes[shape].deltas[i] * (weights[shape] / 100);
    }
    data.RecalculateNormals();
    // A mesh without authored normals skips this loop and keeps the recalculated ones.
    for (size_t i = 0; i < authored.size(); ++i) data.normals[i] += authored[i] - before[i];
}

void ApplyBones(MeshData& data, std::span<const Matrix4> bones) {
    for (size_t i = 0; !bones.empty() && i < data.boneWeights.size(); ++i) {
        Matrix4 blend(0);
        float rest = 1;
        for (int k = 0; k < 4; ++k) {
            const size_t bone = data.boneWeights[i].bones[k];
            // A negative number turns into a huge `size_t` and is skipped here too.
            if (bone >= bones.size()) continue;
            blend += bones[bone] * data.boneWeights[i].weights[k];
            rest -= data.boneWeights[i].weights[k];
        }
        // Weight that went to no bone holds the vertex in place: with 0.5 on a known bone and 0.5
        // on a missing one, it moves half way.
        blend += Matrix4(rest);
        data.positions[i] = TransformPoint(blend, data.positions[i]);
        if (!data.normals.empty()) data.normals[i] = TransformVector(blend, data.normals[i]);
    }
}

}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
    type.Base<Renderer>().Field("mesh", &MeshRenderer::mesh).Shorthand();
}

Renderer::Shape MeshRenderer::GetShape(const View&) {
    return {mesh ? mesh->InLanguage(Localization::Language()) : mesh, Owner()->LocalToWorld()};
}

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.Base<MeshRenderer>().Field("bones", &SkinnedMeshRenderer::bones);
    type.Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
}

float SkinnedMeshRenderer::BlendShapeWeight(int index) const {
    return index >= 0 && index < int(blendShapeWeights.size()) ? blendShapeWeights[index] : 0;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) throw ArgumentError("There is no blend shape {}", index);
    // Indices skipped over get weight 0. Weights beyond the mesh's shapes are kept but have no
    // effect.
    if (index >= int(blendShapeWeights.size())) blendShapeWeights.resize(index + 1);
    blendShapeWeights[index] = weight;
}

SkinnedMeshRenderer::Pose SkinnedMeshRenderer::CurrentPose() const {
    Pose pose{mesh, mesh->Version(), blendShapeWeights};
    const auto& bindPoses = mesh->Data().bindPoses;
    // Read from right to left: from mesh space to the bone's, to the world, and back into this
    // object's space, because `GetShape` returns the object's matrix separately. An unset bone
    // still gets an entry, so that later ones keep their numbers.
    for (size_t i = 0; i < std::min(bones.size(), bindPoses.size()); ++i)
        pose.bones.push_back(bones[i] ? Owner()->WorldToLocal() * bones[i]->LocalToWorld() * bindPoses[i] : Matrix4());
    return pose;
}

Renderer::Shape SkinnedMeshRenderer::GetShape(const View& view) {
    if (!mesh) return {};
    if (Pose pose = CurrentPose(); pose != bentPose) {
        if (!bent) bent = MakeAsset<Mesh>();
        MeshData& data = bent->Edit() = mesh->Data();
        // Bending indexes deltas and bone weights by vertex, so an inconsistent mesh is copied but
        // left unbent.
        if (!data.FindFault()) {
            ApplyBlendShapes(data, data.blendShapes, pose.weights);
            ApplyBones(data, pose.bones);
        }
        bentPose = std::move(pose);
    }
    return {bent, Owner()->LocalToWorld()};
}

}
