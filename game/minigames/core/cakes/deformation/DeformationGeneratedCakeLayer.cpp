/*
 * Connects one cake layer to the `DeformationRoot` that shapes it. `UpdateLayer` copies the
 * generated numbers into the root, and `ApplyProperties` later warps the meshes and may set the
 * layer on the one beneath. The two must run in that order, or the warp uses the old numbers.
 */
#include "game/minigames/core/cakes/deformation/DeformationGeneratedCakeLayer.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/targets/PaintableAssemblyTarget.h"

namespace Corvane::Project {

void DeformationGeneratedCakeLayer::Reflect(TypeBuilder<DeformationGeneratedCakeLayer>& type) {
    using Layer = DeformationGeneratedCakeLayer;
    type.Base<PlacementObject>()
        .Field("deformationRoot", &Layer::deformationRoot)
        .Required()
        .Field("cakeLayerShape", &Layer::cakeLayerShape)
        .Field("paintableObject", &Layer::paintableObject)
        .Field("raycastDropTarget", &Layer::raycastDropTarget)
        .Field("raycastDropTargetReferenceCollider", &Layer::raycastDropTargetReferenceCollider)
        .Field("butterCreamWidth", &Layer::butterCreamWidth)
        .Field("minDropTargetPercentage", &Layer::minDropTargetPercentage)
        .Field("maxDropTargetPercentage", &Layer::maxDropTargetPercentage)
        .Field("referenceId", &Layer::referenceId);
}

void DeformationGeneratedCakeLayer::UpdateLayer(const DeformationCakeGeneratorLayerData& data) {
    DeformationRoot& root = *deformationRoot;
    root.bend = data.bend;
    root.bulge = data.bulge;
    root.noise = data.noise;
    root.taper = data.taper;
    root.scale = data.scale;
    root.twist = data.twist;
    // With an original height of 0.2, a `heightScale` of 0.7 gives 0.14.
    root.height = data.heightScale * root.OriginalHeight();
    // This is a radius: a half base width of 0.2 and a `widthScale` of 0.7 give 0.14, so `Width()`
    // returns 0.28.
    root.widthRadius = root.halfBaseWidth * data.widthScale;
    root.noiseSeed = data.seed;
    SetGuid(data.layerGuid);
    referenceId = data.layerId;
}

void DeformationGeneratedCakeLayer::ApplyProperties(Ref<IGeneratedCakeLayer> previousCakeLayer, bool shouldAlignLayers,
                                                    float layerOffset) {
    deformationRoot->UpdateDeformation();
    if (!previousCakeLayer || shouldAlignLayers) return;
    // The previous layer must already be in place, since its position is the starting point. If it
    // stands at a height of 1, is 0.14 high and the offset is 0.01, this layer goes to 1.15.
    Owner()->SetPosition(previousCakeLayer->GetSceneObject()->Position() +
                         Axis::Up * (previousCakeLayer->Height() + layerOffset));
}

void DeformationGeneratedCakeLayer::PrepareForPainting() {
    // Inactive children are included, so a collider that is switched on later is not left convex.
    for (const auto& collider : GetComponentsInChildren<MeshCollider>(Inactive::Include)) collider->convex = false;
}

std::vector<Ref<PlacementObject>> DeformationGeneratedCakeLayer::GetAttachedPlacementObjects() {
    return GetChildrenRecursive(PaintableAssemblyTarget::AttachmentDepth);
}

}
