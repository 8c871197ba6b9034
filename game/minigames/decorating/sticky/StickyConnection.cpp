/*
 * Keeps two bodies together with small joints spread over their contact area. AddCollision makes
 * or recentres a joint for each touched cell, UpdateConnection drops those that are gone or
 * stretched and rebalances the masses, and DestroyConnection takes down the rest and tells both
 * behaviours. A connection without joints ends at its next update, so a new one needs its contacts
 * before that.
 */
#include "game/minigames/decorating/sticky/StickyConnection.h"

#include "game/minigames/core/physics/JointConfig.h"
#include "game/minigames/decorating/sticky/StickyBehaviour.h"

namespace Corvane::Project {

StickyConnection::StickyConnection(Ref<StickyBehaviour> sticky, Ref<StickyBehaviour> otherSticky,
                                   Ref<Rigidbody> rigidbody, Ref<Rigidbody> otherRigidbody,
                                   Ref<StickinessConfig> config)
    : stickyBehaviour(std::move(sticky)), otherStickyBehaviour(std::move(otherSticky)), rigidbody(std::move(rigidbody)),
      otherRigidbody(std::move(otherRigidbody)), config(std::move(config)) {}

bool StickyConnection::IsConnected(const Ref<Rigidbody>& a, const Ref<Rigidbody>& b) const {
    return (rigidbody == a && otherRigidbody == b) || (rigidbody == b && otherRigidbody == a);
}

void StickyConnection::AddCollision(const Collision& collision) {
    for (const ContactPoint& contact : collision.contacts) {
        const Vector3 half = contact.normal * (contact.separation / 2);
        const Vector3 onThis = rigidbody->Owner()->InverseTransformPoint(contact.point + half);
        const Vector3 onOther = otherRigidbody->Owner()->InverseTransformPoint(contact.point - half);
        const Vector3 cell = onThis / JOINT_CELL_SIZE;
        // Floor, unlike truncation, keeps the cells on either side of 0 apart: x = 0.2 gives 0.4
        // and cell 0, x = -0.2 gives -0.4 and cell -1.
        const Vector3Int id(FloorToInt(cell.x), FloorToInt(cell.y), FloorToInt(cell.z));

        auto sticky = std::ranges::find(joints, id, &StickyJoint::id);
        if (sticky == joints.end()) {
            const auto joint = config->ConfigurableJointSettings().CreateJoint(rigidbody, otherRigidbody);
            // Both boxes start as a point at the first contact, so their centres aren't pulled
            // towards the origin. The iterator is taken anew because the insertion may move the
            // vector's storage.
            sticky = joints.insert(sticky, {id, joint, {onThis, {}}, {onOther, {}}});
        }
        // The joint can be gone while its entry still waits for UpdateConnection to remove it.
        if (!sticky->joint) continue;
        sticky->thisBounds.Encapsulate(onThis);
        sticky->otherBounds.Encapsulate(onOther);
        // With contacts at x = 0.1 and x = 0.3 in one cell, the anchor's x is 0.2.
        sticky->joint->SetAnchor(sticky->thisBounds.center);
        sticky->joint->SetConnectedAnchor(sticky->otherBounds.center);
    }
}

float StickyConnection::GetSqrJointDistance(const ConfigurableJoint& joint) const {
    const auto inWorld = [](const Rigidbody& body, Vector3 point) {
        return body.Position() + body.Rotation() * (point * body.Owner()->WorldScale());
    };
    return LengthSquared(inWorld(*rigidbody, joint.Anchor()) - inWorld(*otherRigidbody, joint.ConnectedAnchor()));
}

void StickyConnection::UpdateConnection() {
    if (!rigidbody || !otherRigidbody) return DestroyConnection();
    std::erase_if(joints, [&](const StickyJoint& sticky) {
        // Squares are compared: the limit is 0.0004, so anchors 0.03 apart (0.0009) tear and those
        // 0.01 apart (0.0001) hold.
        const bool torn = !sticky.joint || GetSqrJointDistance(*sticky.joint) > MaxJointDistance * MaxJointDistance;
        if (torn) Destroy(sticky.joint);
        return torn;
    });
    joints.empty() ? DestroyConnection() : UpdateMassScale();
}

void StickyConnection::UpdateMassScale() {
    // The upper body acts lighter, so that it doesn't drag the lower one about.
    const float above = Normalized(rigidbody->WorldCenterOfMass() - otherRigidbody->WorldCenterOfMass()).y;
    // Straight above or below gives 4, side by side gives 1, and a y of 0.5 gives 2.5.
    const float scale = Lerp(1, 4, std::abs(above));
    // Joints are used unchecked here, which relies on UpdateConnection having just removed the
    // empty ones.
    for (const StickyJoint& sticky : joints) {
        sticky.joint->massScale = above > 0 ? scale : 1;
        sticky.joint->connectedMassScale = above > 0 ? 1 : scale;
    }
}

void StickyConnection::DestroyConnection() {
    // The flag is set before anything is torn down, so a call that comes back in from
    // RemoveConnection does nothing.
    if (std::exchange(isDestroyed, true)) return;
    for (const StickyJoint& sticky : std::exchange(joints, {})) Destroy(sticky.joint);
    for (const Ref<StickyBehaviour>& side : {stickyBehaviour, otherStickyBehaviour}) {
        if (side) side->RemoveConnection(this);
    }
}

}
