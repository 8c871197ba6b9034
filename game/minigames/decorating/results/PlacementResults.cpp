/*
 * Writes placed decorations into a record and checks such records before they are used again. Each
 * placement stores its present pose and, if it hangs on something, how both sides stood when they
 * were joined; what it wears goes into a separate list, tied to it by GUID. There are two levels
 * of checking: one for a single entry, which can be left out alone, and one for the size of the
 * whole record.
 */
#include "game/minigames/decorating/results/PlacementResults.h"

#include "engine/core/Reflection.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"

namespace Corvane::Project {

void PlacementData::Reflect(TypeBuilder<PlacementData>& type) {
    using Self = PlacementData;
    type.Record()
        .Field("decorationConfig", &Self::decorationConfig)
        .Field("guid", &Self::guid)
        .Field("position", &Self::position)
        .Field("rotation", &Self::rotation)
        .Field("attachedId", &Self::attachedId)
        .Field("originalAttachmentPosition", &Self::originalAttachmentPosition)
        .Field("originalAttachmentRotation", &Self::originalAttachmentRotation)
        .Field("attachedObjectGuid", &Self::attachedObjectGuid)
        .Field("attachedObjectOriginalPosition", &Self::attachedObjectOriginalPosition)
        .Field("attachedObjectOriginalRotation", &Self::attachedObjectOriginalRotation)
        .Field("anchor", &Self::anchor)
        .Field("connectedAnchor", &Self::connectedAnchor);
}

// The checks go from what is needed first to what is rarest, and the first fault found is the one
// reported.
std::string PlacementData::FindFault() const {
    if (!decorationConfig) return "its item is unknown";
    const auto points = {position, originalAttachmentPosition, attachedObjectOriginalPosition, anchor, connectedAnchor};
    const auto turns = {rotation, originalAttachmentRotation, attachedObjectOriginalRotation};
    // Testing the squared length covers all components at once, since one infinite or NaN
    // component spoils the sum. It also refuses huge finite values: 1e20 squared overflows a float
    // to infinity. All-zero rotations pass, as entries without a parent have them.
    const bool finite =
        std::ranges::all_of(points, [](Vector3 point) { return std::isfinite(LengthSquared(point)); }) &&
        std::ranges::all_of(turns, [](Quaternion turn) { return std::isfinite(glm::dot(turn, turn)); });
    if (!finite) return "its pose is not finite";
    // An entry with neither a GUID nor a parent has two equal empty strings, and that is no fault.
    // Only direct self-reference shows here; rings of several decorations show up when the joints
    // are made.
    return !guid.empty() && guid == attachedObjectGuid ? "it hangs on itself" : "";
}

void PlacementVisualLink::Reflect(TypeBuilder<PlacementVisualLink>& type) {
    using Self = PlacementVisualLink;
    type.Record()
        .Field("visualGuid", &Self::visualGuid)
        .Field("decorationAttachmentGuid", &Self::decorationAttachmentGuid);
    type.Field("instanceVisual", &Self::instanceVisual);
}

void PlacementResults::Reflect(TypeBuilder<PlacementResults>& type) {
    using Self = PlacementResults;
    type.Base<StepRecord>()
        .Record()
        .Field("placementDatas", &Self::placementDatas)
        .Field("visualLinks", &Self::visualLinks);
    type.Field("reconstructWithPhysics", &Self::reconstructWithPhysics);
}

void PlacementResults::StorePlacementResult(const Ref<DecorationObject>& decorationObject,
                                            const Ref<SceneObject>& relativeTo, Ref<ReferenceId> attachedId) {
    const SceneObject& object = *decorationObject->Owner();
    PlacementData data{
        .decorationConfig = decorationObject->DecorationConfig(),
        .guid = decorationObject->GetGuid(),
        .position = relativeTo ? relativeTo->InverseTransformPoint(object.Position()) : object.Position(),
        .rotation = relativeTo ? Inverse(relativeTo->Rotation()) * object.Rotation() : object.Rotation(),
        .attachedId = std::move(attachedId),
    };
    // A loose decoration skips this, which leaves the parent's GUID empty; a rebuild reads that as
    // a sign to make no joint.
    if (const Ref<PlacementObject>& parent = decorationObject->Parent()) {
        const DecorationObject::Attachment& attachment = decorationObject->OriginalAttachment();
        data.attachedObjectGuid = parent->GetGuid();
        // These come from the moment of attachment and not from the present poses. They are stored
        // as they are, without regard to what the placement is relative to.
        data.originalAttachmentPosition = attachment.position;
        data.originalAttachmentRotation = attachment.rotation;
        data.attachedObjectOriginalPosition = attachment.parentPosition;
        data.attachedObjectOriginalRotation = attachment.parentRotation;
        data.anchor = attachment.anchor;
        data.connectedAnchor = attachment.connectedAnchor;
    }
    // A decoration without a link has nothing to look up later, so its entry stands alone.
    if (decorationObject->VisualLink()) StoreVisualLink(decorationObject->VisualLink(), decorationObject);
    placementDatas.push_back(std::move(data));
}

void PlacementResults::StoreVisualLink(const Ref<IIdentifiable>& visual,
                                       const Ref<DecorationObject>& decorationTarget) {
    // The visual's GUID comes first and the wearer's second; a rebuild looks them up in different
    // lists, so they can't be swapped.
    visualLinks.push_back({visual->GetGuid(), decorationTarget->GetGuid(), decorationTarget->InstanceVisual()});
}

std::string PlacementResults::FindFault() const {
    // The longer of the two lists counts. Exactly 1000 entries are still accepted, and 1001 make
    // the whole record faulty.
    return std::max(placementDatas.size(), visualLinks.size()) > MostPlacements ? "it holds too many decorations" : "";
}

}
