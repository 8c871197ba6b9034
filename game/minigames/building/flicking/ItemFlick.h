#pragma once

#include "engine/animation/tween/Tween.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contacts.h"
#include "framework/core/events/SafeEvent.h"
#include "framework/core/routines/Routine.h"
#include "game/minigames/core/interaction/InteractionController.h"

namespace Corvane::Project {

class DecorationObject;
class ItemFlickController;
class ItemFlickTransformOverride;
class PlacementObject;

/// Bounds of the arc's end point along the fork's local x and z, and of the height of its inner handles.
struct ItemFlickRangeCube {
    static void Reflect(TypeBuilder<ItemFlickRangeCube>& type);
    float minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
};

/// How a step aims and flies.
struct ItemFlickControllerConfig {
    static void Reflect(TypeBuilder<ItemFlickControllerConfig>& type);

    /// Of the pull, 0..1, to the share of the z range that the arc reaches.
    AnimationCurve reachProgress;
    /// Of the pull to the share of the y range that its handles rise.
    AnimationCurve heightProgress;
    ItemFlickRangeCube targetRange;
    /// World units a second along the arc. Must be positive.
    float flickDistancePerSecond = 1;
    /// The finger's travel for a full pull, as a share of the reference screen height.
    float controlRangePercentage = 0.3f;
};

/// The finger's part of aiming, as numbers. Screen positions are pixels from the bottom left.
namespace ItemFlickAim {

/// Narrower than 9:16, the full pull follows the width as if the screen were 9:16.
float ControlRange(float percentage, float aspect, Vector2 screenSize);

struct Pull {
    /// 0 with the finger a full range to the left of where the item was touched, 1 a full range to its right.
    float u = 0.5f;
    /// 1 at or above the touch, 0 a full range below it.
    float v = 1;
    /// How hard the item is pulled, 0..1.
    float Amount() const { return std::abs(1 - v); }
};
Pull PullFrom(Vector2 finger, Vector2 origin, float controlRange);

/// The arc's end in the fork's space; its y stays as it is. Moving right moves it towards `minX`.
Vector3 EndPoint(const ItemFlickControllerConfig& config, const Pull& pull, float currentY);
/// The local height of the two inner handles.
float HandleHeight(const ItemFlickControllerConfig& config, const Pull& pull);
/// Where the held item sits: sideways with the finger by up to half of `pullBack`, and back by up to all of it.
Vector3 HeldItemPosition(Vector3 slotPosition, const Pull& pull, float pullBack);

}

/// A landing pose that moves with what it was found on.
struct ItemFlickAlignment {
    static const ItemFlickAlignment INVALID;

    ItemFlickAlignment() = default;
    ItemFlickAlignment(RaycastHit hitInfo, Ref<PlacementObject> placementObject, Vector3 worldPosition,
                       Quaternion worldRotation);

    Vector3 Position() const;
    Quaternion Rotation() const;

    bool IsValid = false;
    RaycastHit HitInfo;
    Ref<PlacementObject> PlacementObject;

private:
    Ref<SceneObject> relativeTo;
    bool isWorldSpace = true;
    Vector3 localPosition;
    Quaternion localRotation;
};

/// A decoration that can be flown along an arc. It snaps to its landing pose when it comes near, and joins what is
/// there.
class ItemFlickObject : public Component, public IContactListener {
public:
    static void Reflect(TypeBuilder<ItemFlickObject>& type);

    /// Whether a landing turns to the surface it lands on.
    static inline bool ALIGN_ON_ATTACH = true;
    static constexpr float CONNECT_DISTANCE_THRESHOLD = 0.2f;

    void Initialize(Ref<DecorationObject> decoration);
    const Ref<Project::DecorationObject>& DecorationObject() const { return decorationObject; }
    bool IsFlicking() const { return isFlicking; }

    void FlickAcrossPath(std::vector<Vector3> path, float distancePerSecond, ItemFlickAlignment alignment);
    static float CalculateTotalPathDistance(const std::vector<Vector3>& path);
    static float CalculatePathDuration(const std::vector<Vector3>& path, float distancePerSecond);
    void Connect(const ItemFlickAlignment& alignment);
    /// Once a flight.
    void Landed();

    SafeEvent<Ref<ItemFlickObject>> OnLandedEvent;

private:
    void OnDestroy() override { tween.Kill(); }
    void OnFlickUpdate();
    void OnCollisionEnter(const Collision& collision) override;

    Vector3 punchScale{-0.25f};
    float punchDuration = 0.2f;
    int punchVibrato = 3;
    float punchElasticity = 0.2f;

    Tween tween;
    Ref<Project::DecorationObject> decorationObject;
    Ref<Rigidbody> decoRigidbody;
    float lookAheadPercentage = 0.01f;
    std::vector<Vector3> path;
    /// How far along the path the last update had flown it, as a fraction of the path's length.
    float flownFraction = 0;
    bool isFlicking = false;
    ItemFlickAlignment alignmentToFlickTowards;
};

/// A tine of the fork: it holds one item, which a touch picks.
class ItemFlickSlot : public InteractiveObject {
public:
    static void Reflect(TypeBuilder<ItemFlickSlot>& type);

    void Initialize(Ref<ItemFlickController> controller);
    /// Empty empties it. An item it held goes back to the spawner.
    void SetNewItem(Ref<ItemFlickObject> item);
    void StartHideCurrentItem();
    void UnhideCurrentItem();
    /// Lets go of the item, which is then no longer the slot's.
    void LaunchCurrentItem();
    /// Has the finger that holds it let go.
    void CancelSelection();
    void LookAtFrom(Vector3 lookAtPosition, Vector3 fromPosition);
    /// Stretches the held item along its aim, as a band drawn back: 0 is none and 1 a full pull.
    void SetStretch(float pull);
    void UpdateFlickOrigin();
    void ResetAnimator() { flickTween.Kill(); }

    const Ref<ItemFlickObject>& CurrentItem() const { return currentItem; }
    Vector2 FlickOriginScreenPosition() const { return flickOriginScreenPosition; }
    bool IsItemVisible() const { return itemVisible; }

    bool IsInteractable() const override { return currentItem != nullptr; }
    void OnObjectGrabbed(Ref<InteractionController> controller, Vector2 mousePosition) override;
    void OnObjectReleased(Ref<InteractionController> controller, Vector2 mousePosition) override;
    void OnObjectMoved(Ref<InteractionController> controller, Vector2 mousePosition) override;

private:
    void OnCreate() override;
    void OnUpdate() override;
    Steps HideCurrentItem();
    void ResetRoot();
    /// The item-visible flag: the holder grows in or shrinks away.
    void SetItemVisible(bool visible);

    Ref<SceneObject> flickItemRoot;
    /// Between the slot and the root; it is what shows, hides and flicks.
    Ref<SceneObject> animatedRoot;
    float itemDespawnDelay = 1;
    Ref<Collider> interactionHitArea;
    float cancelFeedforwardMovementDistance = 0.5f;
    float cancelFeedforwardDuration = 0.25f;
    /// How much longer, and a third of that thinner, a full pull makes the held item.
    float pullStretch = 0.35f;

    Ref<ItemFlickObject> currentItem;
    Ref<ItemFlickController> itemFlickController;
    Vector2 flickOriginScreenPosition;
    Ref<ItemFlickTransformOverride> transformOverride;
    Ref<InteractionController> interactionController;
    Routine hideRoutine;
    bool isInitialized = false, itemVisible = false;
    Vector3 originalLocalPosition;
    Vector3 cancelFeedforwardVelocity;
    Tween visibilityTween, flickTween;
};

}
