// A decoration under the finger: grabbed, carried over surfaces, snapped and let go.

#include "engine/physics/Physics.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/objects/DecorationObjectLerper.h"
#include "game/minigames/decorating/objects/DecorationSetup.h"
#include "game/minigames/decorating/objects/PlacementController.h"
#include "game/minigames/decorating/objects/SnappingPoint.h"
#include "game/minigames/decorating/sticky/StickyBehaviour.h"

namespace Corvane::Project {
namespace {

using Behaviour = DecorationConfig::SpecialPlacementBehaviour;

// Limits both the sweep that finds the landing place and the sphere cast that finds the surface to
// align to.
constexpr float PlacementReach = 10;
constexpr float ScaleRestoreDuration = 0.16f;

}

void DecorationObject::OnObjectGrabbed(Ref<InteractionController> controller, Vector2 mousePosition) {
    if (isLocked) return DecorationLockedInteractEvent.Dispatch();
    // Without a body of its own, the one found is that of whatever holds it: only a decoration held by parenting gets
    // its own back when it is taken off.
    const Ref<Engine::Rigidbody> body = Rigidbody();
    if (!isPlaceable || !body || (body->Owner() != Owner() && !preConnectParent)) return;
    didDrop = false;
    SetInteractionCollidersEnabled(false);
    activeGrabber = controller.As<PlacementController>();
    if (!activeGrabber) return;

    if (activeJoint) {
        ReleaseJoint();
        AllowStickingToParent();
        activeGrabber->objectDetachSound.Play(Owner());
    }
    DisconnectFromParent();
    DisconnectChildren(true);
    // Looked up again instead of using `body`, because a decoration that was held by parenting has
    // just got its own body back.
    Rigidbody()->isKinematic = true;
    TryUndoTemporaryScale(false);
    DecorationGrabbedEvent.Dispatch();
    if (stickyBehaviour) stickyBehaviour->DestroyConnections();
    // A connection may have given the decoration a new body since the lerper last saw it.
    lerper->SetRigidBody(Rigidbody());
    lerper->StartLerp();
    // Puts the decoration under the finger at once, without waiting for the first move.
    OnObjectMoved(controller, mousePosition);
    activeGrabber->objectPickedUpSound.Play(Owner());
}

void DecorationObject::OnObjectMoved(Ref<InteractionController>, Vector2 mousePosition) {
    if (!activeGrabber || !isPlaceable || !Rigidbody()) return;
    Rigidbody()->isKinematic = true;
    // The landing is of no interest while the finger still moves; OnObjectReleased works it out
    // again.
    FollowFinger(mousePosition);
}

void DecorationObject::OnObjectReleased(Ref<InteractionController>, Vector2 mousePosition) {
    // Kept in a local because ResetGrabbedState clears `activeGrabber`, while the sounds below
    // still need the controller.
    const Ref<PlacementController> controller = activeGrabber;
    if (!controller || !isPlaceable) return;
    // Ends the growing started by the grab, so that the final sweep and the connection work with
    // the full size.
    if (scaleRestoreTween.IsActive()) {
        scaleRestoreTween.Kill();
        Owner()->SetLocalScale(scaleToRestoreOnGrabbed);
    }
    lerper->EndLerp();
    if (!Rigidbody()) return;

    // Has to run before ResetGrabbedState, as the placement ray comes from `activeGrabber`.
    const std::optional<Landing> landing = FollowFinger(mousePosition);
    // A landing without a collider came from TrySnap.
    if (landing && !landing->collider) controller->objectSnapSound.Play(Owner());
    if (landing) currentAttachmentRotation = LookRotation(landing->normal);
    // The body is dynamic again and its colliders are back before a connection is tried, so a
    // decoration that fails to connect simply falls free.
    ResetGrabbedState();

    if (landing && TryConnect(*landing)) return controller->objectStickSound.Play(Owner());
    controller->objectReleasedSound.Play(Owner());
    didDrop = true;
    DecorationDropEvent.Dispatch();
}

std::optional<DecorationObject::Landing> DecorationObject::FollowFinger(Vector2 mousePosition) {
    const Ray ray = activeGrabber->CalculatePlacementRay(mousePosition);
    const std::optional<RaycastHit> hit = CalculatePlacementPosition(ray);
    Engine::Rigidbody& body = *Rigidbody();
    // The sweep has left the body at its start, so it moves on by the distance found: a hit at 3
    // puts it 3 units along the ray, and no hit leaves it where it is.
    PlaceBody(body, body.Position() + ray.direction * (hit ? hit->distance : 0), body.Rotation());

    // A snap wins over the surface under the finger and moves the body once more.
    if (auto snapped = TrySnap()) return snapped;
    if (!hit) return std::nullopt;
    return Landing{hit->collider->Owner(), hit->point, hit->normal, hit->collider};
}

std::optional<RaycastHit> DecorationObject::CalculatePlacementPosition(const Ray& ray) {
    const Quaternion rotation = CalculatePlacementRotation(ray);
    if (decorationSetup && decorationSetup->HoldPoint) {
        decorationSetup->HoldPoint->SetAllRelativePositionsAndRotations(Owner(), Rigidbody(), ray.origin, rotation);
    } else {
        PlaceBody(*Rigidbody(), ray.origin, rotation);
    }
    // The sweep tests with the body's own colliders, so they are on just for that moment; during
    // the rest of the carry they stay off until ResetGrabbedState.
    SetCollidersEnabled(true);
    const auto hit = Rigidbody()->SweepTest(ray.direction, PlacementReach);
    SetCollidersEnabled(false);
    return hit;
}

Quaternion DecorationObject::CalculatePlacementRotation(const Ray& ray) const {
    if (decorationConfig->placementBehaviour == Behaviour::Up) return {};
    const auto hit = Physics::SphereCast(ray, activeGrabber->SphereCastRadius(), PlacementReach,
                                         {activeGrabber->PlacementLayerMask(), false});
    // With no surface in reach the decoration is held upright.
    return hit ? GetAlignedRotation(hit->normal) : Quaternion();
}

Quaternion DecorationObject::GetAlignedRotation(Vector3 normal, std::optional<Quaternion> defaultRotation) const {
    const Behaviour behaviour = decorationConfig->placementBehaviour;
    if (behaviour == Behaviour::Up) return defaultRotation.value_or(Owner()->Rotation());
    // The normal is split into two turns: its y and z parts give the tilt about the right axis,
    // its x and z parts the turn about the up axis. A normal equal to Axis::Back gives a quarter
    // turn of tilt and no turn about up, which points the decoration's y axis along the normal.
    const float x = SignedAngle(Axis::Up, Normalized(Vector3(0, normal.y, normal.z)), Axis::Right);
    const float y = SignedAngle(Axis::Back, Normalized(Vector3(normal.x, 0, normal.z)), Axis::Up);
    // The left-right mode drops the tilt and the up-down mode drops the turn about up.
    return FromEuler(behaviour == Behaviour::AlignToSurfaceLeftRight ? 0 : x,
                     behaviour == Behaviour::AlignToSurfaceUpDown ? 0 : y, 0);
}

std::optional<DecorationObject::Landing> DecorationObject::TrySnap() {
    Ref<SnappingPoint> from, to;
    for (const Ref<SnappingPoint>& own : snappingPoints) {
        // The first own point that finds a partner is used, and the points after it are not asked.
        if (!to && (to = own->FindOtherPointToSnapTo(snappingPoints))) from = own;
    }
    for (const Ref<SnappingPoint>& own : snappingPoints) {
        // At most one own point stays connected. When no partner was found, `from` is null and all
        // of them let go.
        if (own != from) own->Disconnect();
    }
    if (!to) return std::nullopt;
    AlignSnapPoints(*from, *to);
    from->Connect(to);
    // The null collider marks this landing as a snap for OnObjectReleased and TryConnect. The
    // point is read after the alignment has moved the decoration.
    return Landing{to->Owner(), from->Position(), to->Rotation() * Axis::Back, nullptr};
}

void DecorationObject::AlignSnapPoints(const SnappingPoint& from, const SnappingPoint& to) {
    // Expresses the decoration's position relative to `from` and replays it relative to `to`, so
    // that the two points coincide. Without rotation or scale, a point 1 unit to the right of the
    // decoration and a target at x = 5 place the decoration at x = 4.
    const Vector3 position = to.Owner()->TransformPoint(from.Owner()->InverseTransformPoint(Owner()->Position()));
    PlaceBody(*Rigidbody(), position, to.Rotation() * Inverse(from.Rotation()) * Owner()->Rotation());
}

void DecorationObject::ResetGrabbedState() {
    Rigidbody()->isKinematic = false;
    activeGrabber = nullptr;
    SetCollidersEnabled(true);
    SetInteractionCollidersEnabled(true);
}

bool DecorationObject::TryConnect(const Landing& landing) {
    // Scenery without a body cannot hold a decoration; a snap has no collider and goes on to the
    // checks below.
    if (landing.collider && !landing.collider->AttachedBody()) return false;
    const auto connectTo = landing.target->GetComponentInParent<PlacementObject>();
    if (!connectTo || !decorationConfig->jointConnectionConfig || !connectTo->Rigidbody()) return false;

    // The decoration's own attachment point counts on a surface only; a snap joins at the snapped
    // point.
    const bool hasOwnPoint = landing.collider && decorationSetup && decorationSetup->AttachmentPoint();
    const Vector3 point = hasOwnPoint ? decorationSetup->AttachmentPoint()->Position() : landing.point;
    // The target's object may show a pose between two physics steps, while the point was found on its body.
    const auto within = [point](const Engine::Rigidbody& body) {
        // Turns a world point into the body's local space: for an unrotated body at x = 2 with
        // scale 2, a point at x = 4 becomes x = 1.
        return DivideSafely(Inverse(body.Rotation()) * (point - body.Position()), body.Owner()->WorldScale());
    };
    // Fetched before connecting, because parenting takes the body away and Rigidbody() could then
    // find the target's, which the freeze below must not touch.
    const Ref<Engine::Rigidbody> body = Rigidbody();
    ConnectWithJoints(within(*body), within(*connectTo->Rigidbody()), connectTo, landing.collider);
    DecorationConnectedEvent.Dispatch();
    if (decorationConfig->constrainOnConnect) body->constraints = RigidbodyConstraints::FreezeAll;
    return true;
}

bool DecorationObject::IsSnapped() const {
    return std::ranges::any_of(snappingPoints, [](const Ref<SnappingPoint>& point) { return point->IsConnected(); });
}

void DecorationObject::SetTemporaryScaleUntilGrabbed(float scaleFactor) {
    // A second call changes nothing; otherwise the temporary scale would be saved as the one to
    // restore.
    if (std::exchange(temporarilyScaled, true)) return;
    scaleToRestoreOnGrabbed = Owner()->LocalScale();
    // Sets each axis to `scaleFactor` itself, without multiplying by the present scale: 2 with a
    // factor of 0.5 becomes 0.5.
    Owner()->SetLocalScale(Vector3(scaleFactor));
}

void DecorationObject::TryUndoTemporaryScale(bool skipTween) {
    // Clears the mark at once, so a repeated call neither restarts the tween nor writes the scale
    // again.
    if (!std::exchange(temporarilyScaled, false)) return;
    if (skipTween) return Owner()->SetLocalScale(scaleToRestoreOnGrabbed);
    scaleRestoreTween = Tweens::Scale(Owner(), scaleToRestoreOnGrabbed, ScaleRestoreDuration);
}

void DecorationObject::SetTransformProperties(Vector3 position, Quaternion rotation, Vector3 scale) {
    // Clears a pending temporary scale first, or the next grab would bring the old scale back over
    // the one set here.
    TryUndoTemporaryScale(true);
    const Ref<Engine::Rigidbody> body = Rigidbody();
    body->Owner()->SetLocalScale(scale);
    // With a drop point, the given pose is handed to that point to work out the body's own,
    // instead of being set on the body directly.
    if (decorationSetup && decorationSetup->DropPoint) {
        return decorationSetup->DropPoint->SetRelativeRigidbodyPositionAndRotation(body, position, rotation);
    }
    body->SetPosition(position);
    body->SetRotation(rotation);
}

}
