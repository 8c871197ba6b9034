#pragma once

#include "engine/core/Math.h"
#include "game/minigames/core/storage/MiniGameStorage.h"

namespace Corvane::Project {

class DecorationConfig;
class DecorationObject;
class ReferenceId;

/// One placed decoration. Without a parent, the fields about its connection are all zero, rotations too.
struct PlacementData {
    static void Reflect(TypeBuilder<PlacementData>& type);

    /// Why it can't be rebuilt; empty if it can.
    std::string FindFault() const;

    Ref<DecorationConfig> decorationConfig;
    std::string guid;
    /// In the world, or in the space of what it was stored relative to.
    Vector3 position;
    Quaternion rotation;
    /// The earlier result that it sits on.
    Ref<ReferenceId> attachedId;

    // How it and its parent's body stood when the joint was made.
    Vector3 originalAttachmentPosition;
    Quaternion originalAttachmentRotation{0, 0, 0, 0};
    std::string attachedObjectGuid;
    Vector3 attachedObjectOriginalPosition;
    Quaternion attachedObjectOriginalRotation{0, 0, 0, 0};
    Vector3 anchor, connectedAnchor;
};

/// An earlier step's object, or a copy of it, that a decoration wears.
struct PlacementVisualLink {
    static void Reflect(TypeBuilder<PlacementVisualLink>& type);

    std::string visualGuid, decorationAttachmentGuid;
    bool instanceVisual = false;
};

/// The record of every decoration that a player placed in one step.
struct PlacementResults : StepRecord {
    /// Far more than fit on a cake.
    static constexpr size_t MostPlacements = 1000;

    static void Reflect(TypeBuilder<PlacementResults>& type);

    /// `relativeTo` and `attachedId` may be empty.
    void StorePlacementResult(const Ref<DecorationObject>& decorationObject, const Ref<SceneObject>& relativeTo,
                              Ref<ReferenceId> attachedId);
    void StoreVisualLink(const Ref<IIdentifiable>& visual, const Ref<DecorationObject>& decorationTarget);
    std::string FindFault() const override;

    std::vector<PlacementData> placementDatas;
    std::vector<PlacementVisualLink> visualLinks;
    /// With bodies and joints, or else kinematic.
    bool reconstructWithPhysics = true;
};

}
