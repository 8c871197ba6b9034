/*
 * Declares a generated cake layer that serves several roles at once: placed object, cake layer,
 * painting target and base for stacking. Its size lives in the `DeformationRoot`, so the height,
 * the width and the drop radii derived from it always agree with the numbers used for the warp.
 * The remaining answers come from fields set up on the template.
 */
#pragma once

#include "game/minigames/core/cakes/deformation/DeformationCakeGenerator.h"
#include "game/minigames/core/cakes/deformation/DeformationRoot.h"
#include "game/minigames/core/placement/PlacementObject.h"
#include "game/minigames/core/targets/StackableObject.h"

namespace Corvane::Project {

/// The top of a layer's template: a sponge that shows how well it was mixed, and can be stacked, painted and decorated.
class DeformationGeneratedCakeLayer : public PlacementObject,
                                      public IGeneratedCakeLayer,
                                      public IPaintingTarget,
                                      public IStackableObject {
public:
    static void Reflect(TypeBuilder<DeformationGeneratedCakeLayer>& type);

    /// Takes the numbers; nothing is warped yet.
    void UpdateLayer(const DeformationCakeGeneratorLayerData& data);
    void ApplyProperties(Ref<IGeneratedCakeLayer> previousCakeLayer, bool shouldAlignLayers,
                         float layerOffset) override;
    // Bakes the colliders from the current meshes without warping anything again.
    void UpdateCollisionMeshes() { deformationRoot->UpdateMeshColliders(); }

    // The height that was set, not one measured on the warped mesh, so bulge and noise do not
    // count.
    float Height() const override { return deformationRoot->height; }
    // Stores the number only. The mesh keeps its old shape until the root's `UpdateDeformation`
    // runs, and the same holds for `SetWidth`.
    void SetHeight(float value) { deformationRoot->height = value; }
    float Width() const { return deformationRoot->Width(); }
    void SetWidth(float value) { deformationRoot->SetWidth(value); }

    Ref<ReferenceId> GetReferenceId() const override { return referenceId; }
    void SetReferenceId(Ref<ReferenceId> value) override { referenceId = std::move(value); }

    float ButterCreamWidth() const override { return butterCreamWidth; }
    // Despite the name, the percentage is a fraction of the layer's radius: 0.5 on a layer 0.4
    // wide gives 0.1. Both radii follow the width when it changes.
    float MinDropTargetRadius() const override { return minDropTargetPercentage * Width() / 2; }
    float MaxDropTargetRadius() const override { return maxDropTargetPercentage * Width() / 2; }
    float MinDropTargetPercentage() const override { return minDropTargetPercentage; }
    float MaxDropTargetPercentage() const override { return maxDropTargetPercentage; }
    CakeLayerShape GetCakeLayerShape() const override { return cakeLayerShape; }
    bool RaycastDropTargeted() const override { return raycastDropTarget; }
    Ref<MeshCollider> RaycastDropTargetReferenceCollider() const override { return raycastDropTargetReferenceCollider; }
    // Stacking changes nothing on this layer, unlike painting, which alters its colliders.
    void PrepareForStacking() override {}

    Ref<SceneObject> PaintableGameObject() const override { return paintableObject; }
    /// The brush needs the true surface, not its hull.
    void PrepareForPainting() override;

    std::vector<Ref<PlacementObject>> GetAttachedPlacementObjects() override;

private:
    // Required in `Reflect`, because the size and shape methods use it without checking for null.
    Ref<DeformationRoot> deformationRoot;
    CakeLayerShape cakeLayerShape = CakeLayerShape::Square;
    Ref<SceneObject> paintableObject;
    bool raycastDropTarget = false;
    // May differ from the colliders that the root bakes; it is handed out exactly as it was set.
    Ref<MeshCollider> raycastDropTargetReferenceCollider;
    float butterCreamWidth = 0, minDropTargetPercentage = 0, maxDropTargetPercentage = 0;
    Ref<ReferenceId> referenceId;
};

}
