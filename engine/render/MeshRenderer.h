#pragma once

#include "engine/render/Renderer.h"

namespace Corvane::Engine {

/// Draws a mesh at its object's pose.
class MeshRenderer : public Renderer {
public:
    static void Reflect(TypeBuilder<MeshRenderer>& type);
    Shape GetShape(const View& view) override;

    /// Shared with whatever else draws it: change a `Copy`.
    Ref<Mesh> mesh;

protected:
    Ref<Material> DefaultMaterial() const override { return Material::DefaultLit(); }
};

/// Draws a mesh bent by its blend shapes and then by its bones.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    static void Reflect(TypeBuilder<SkinnedMeshRenderer>& type);
    Shape GetShape(const View& view) override;

    /// From 0 to 100.
    float BlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    /// In the order of the mesh's bind poses.
    std::vector<Ref<SceneObject>> bones;

private:
    /// All that the bent mesh depends on.
    struct Pose {
        Ref<Mesh> source;
        int version = 0;
        std::vector<float> weights;
        std::vector<Matrix4> bones;
        bool operator==(const Pose&) const = default;
    };

    Pose CurrentPose() const;

    std::vector<float> blendShapeWeights;
    Pose bentPose;
    Ref<Mesh> bent;
};

}
