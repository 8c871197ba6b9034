#pragma once

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Subscription.h"
#include "engine/physics/Contacts.h"
#include "game/minigames/core/cakes/IRevealable.h"
#include "game/minigames/core/placement/PlacementObject.h"
#include "presentation/audio/AudioPlayer.h"

namespace Corvane::Engine {
class Renderer;
}

namespace Corvane::Project {

class CustomJointBehaviour;
class DecorationConfig;
class DecorationObjectLerper;
class DecorationSetup;
class PhysicsConfig;
class PlacementController;
class SnappingPoint;
class SpawnPool;
class StickyBehaviour;

/// An item that the player carries over the scene and lets go: it then hangs on what it touched, or falls.
///
/// Its visual is set up in DecorationObject.cpp, the finger's part is in DecorationHandling.cpp, and its body and
/// connections are in DecorationPhysics.cpp.
class DecorationObject final : public PlacementObject,
                               public IAudioModifierListener,
                               public IContactListener,
                               public IRevealable {
public:
    /// How things stood when its last joint was made, for storing it.
    struct Attachment {
        Vector3 position, parentPosition;
        Quaternion rotation, parentRotation;
        Vector3 anchor, connectedAnchor;
    };

    static void Reflect(TypeBuilder<DecorationObject>& type);

    // Setting up

    /// Only the first call counts. One that stands in a scene calls it as it starts.
    void InitializeWithConfiguration(Ref<Project::DecorationConfig> config);
    bool IsInitialized() const { return isInitialized; }
    const Ref<Project::DecorationConfig>& DecorationConfig() const { return decorationConfig; }
    /// `visual` may be empty. With `isVisualLink` it is an earlier step's object, or with `instanceVisual` a copy of
    /// one.
    void ApplyVisual(Ref<SceneObject> visual, bool isVisualLink, bool instanceVisual);
    void ApplyAdditionalVisual(const Ref<SceneObject>& visual);
    const Ref<IIdentifiable>& VisualLink() const { return visualLink; }
    bool InstanceVisual() const { return isInstanceVisual; }
    void CacheSnappingPoints();
    void GenerateInteractionColliders();
    void SetRenderersEnabled(bool enable);
    /// The solid ones.
    const std::vector<Ref<Collider>>& Colliders() const { return colliders; }

    // Handling

    bool IsInteractable() const override { return isPlaceable; }
    void OnObjectGrabbed(Ref<InteractionController> controller, Vector2 mousePosition) override;
    void OnObjectMoved(Ref<InteractionController> controller, Vector2 mousePosition) override;
    void OnObjectReleased(Ref<InteractionController> controller, Vector2 mousePosition) override;
    /// A locked one only raises `DecorationLockedInteractEvent` when it is touched.
    void SetLocked(bool locked) { isLocked = locked; }
    void SetTemporaryScaleUntilGrabbed(float scaleFactor);
    void TryUndoTemporaryScale(bool skipTween);
    /// Puts its drop point, or its origin, at a pose. It must have a body.
    void SetTransformProperties(Vector3 position, Quaternion rotation, Vector3 scale);
    /// How it lies on a surface. One that stays upright keeps `defaultRotation`, or its own.
    Quaternion GetAlignedRotation(Vector3 normal, std::optional<Quaternion> defaultRotation = {}) const;
    bool IsSnapped() const;
    /// Its last release connected it to nothing.
    bool DidDrop() const { return didDrop; }
    /// Looks along the normal of the surface it was last released on.
    Quaternion CurrentAttachmentRotation() const { return currentAttachmentRotation; }

    // Body and connections

    /// Nothing happens if it has a body already.
    void ApplyRigidbodyConfiguration();
    /// With none, its config's preset applies again.
    void OverrideRigidbodyPhysics(Ref<PhysicsConfig> config);
    void RemovePhysics();
    void SetCollidersEnabled(bool enable);
    void SetInteractionCollidersEnabled(bool enable);
    /// The anchors are local to the two bodies' objects. Without `connectTo` it is pinned to the world.
    void ConnectWithJoints(Vector3 anchor, Vector3 connectedAnchor, Ref<PlacementObject> connectTo,
                           const Ref<Collider>& attachmentCollider);
    void ConnectByParenting(Ref<PlacementObject> connectTo);
    void DisconnectByParenting();
    bool HasValidJoint() const;
    /// Needs a valid joint.
    Vector3 CurrentAttachmentPosition() const;
    const Attachment& OriginalAttachment() const { return attachment; }

    const Ref<SpawnPool>& PoolOwner() const { return poolOwner; }
    void SetPoolOwner(Ref<SpawnPool> pool) { poolOwner = std::move(pool); }
    void OnReturnToPool();
    void OnSpawnedFromPool();

    void DispatchUsedOutputEvent() { UsedOutputEvent.Dispatch(); }
    /// Whether anything listened.
    bool TryDispatchRevealEvent() override;

    bool IsAttached = false;
    SafeEvent<> DecorationSpawnEvent, DecorationGrabbedEvent, DecorationConnectedEvent, DecorationDropEvent;
    SafeEvent<> DecorationLockedInteractEvent;
    /// It was rebuilt from a record; and the cake it is on is being revealed.
    SafeEvent<> UsedOutputEvent, RevealEvent;

private:
    /// What it lies against, and where.
    struct Landing {
        Ref<SceneObject> target;
        Vector3 point, normal;
        /// Empty when it has snapped.
        Ref<Collider> collider;
    };

    void OnStart() override { InitializeWithConfiguration(decorationConfig); }
    void OnDestroy() override { ReleaseJoint(); }
    void OnCollisionEnter(const Collision& collision) override;
    void OnDisconnectedFromParent(Ref<PlacementObject> oldParent) override;

    const Bounds& InteractionBounds();
    void AddPickBox(const Ref<SceneObject>& parent, const Bounds& box);

    /// Sweeps it along the ray above the finger until it touches something, and then lets it snap.
    std::optional<Landing> FollowFinger(Vector2 mousePosition);
    Quaternion CalculatePlacementRotation(const Ray& ray) const;
    std::optional<RaycastHit> CalculatePlacementPosition(const Ray& ray);
    std::optional<Landing> TrySnap();
    void AlignSnapPoints(const SnappingPoint& from, const SnappingPoint& to);
    void ResetGrabbedState();
    bool TryConnect(const Landing& landing);

    void OnAttachmentJointBreak();
    /// Destroys the joint without that counting as a break.
    void ReleaseJoint();
    void AllowStickingToParent();

    Ref<Project::DecorationConfig> decorationConfig;
    bool isInitialized = false, isPlaceable = false, isLocked = false;
    Ref<SpawnPool> poolOwner;

    Ref<SceneObject> visualRoot, additionalVisualInstance;
    Ref<IIdentifiable> visualLink;
    bool isInstanceVisual = false;
    Ref<DecorationSetup> decorationSetup;
    std::vector<Ref<Collider>> colliders, interactionColliders;
    std::vector<Ref<Renderer>> renderers;
    std::vector<Ref<SnappingPoint>> snappingPoints;
    /// Of its first visual, for good.
    std::optional<Bounds> localInteractionBounds;

    Ref<PlacementController> activeGrabber;
    Ref<DecorationObjectLerper> lerper;
    bool temporarilyScaled = false;
    Vector3 scaleToRestoreOnGrabbed{1};
    Tween scaleRestoreTween;
    bool didDrop = false;
    Quaternion currentAttachmentRotation;

    Ref<StickyBehaviour> stickyBehaviour;
    Ref<CustomJointBehaviour> activeJoint;
    Attachment attachment;
    Ref<PhysicsConfig> overridePhysics;
    /// Set while it is connected by parenting; empty inside for the scene's root.
    std::optional<Ref<SceneObject>> preConnectParent;
    Subscription jointBreak;
};

}
