/*
 * Turns a finger's pull into an arc, flies a decoration along it, and manages the fork slot that
 * holds the decoration beforehand. The aiming functions are pure arithmetic on the pull. A slot
 * forwards touches to the controller and poses its item while it is aimed; on launch it gives the
 * item up, and the flight then belongs to the item alone. A flight ends by snapping to its
 * alignment, by running out of path, or by a collision when there is no alignment. All three go
 * through Landed, which raises the landing event once per flight.
 */
#include "game/minigames/building/flicking/ItemFlick.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/Svc.h"
#include "game/minigames/building/flicking/ItemFlickController.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/objects/ItemFlickTransformOverride.h"
#include "presentation/cameras/CremioCameraService.h"

namespace Corvane::Project {

void ItemFlickRangeCube::Reflect(TypeBuilder<ItemFlickRangeCube>& type) {
    using Self = ItemFlickRangeCube;
    type.Field("minX", &Self::minX).Field("maxX", &Self::maxX).Field("minY", &Self::minY).Field("maxY", &Self::maxY);
    type.Field("minZ", &Self::minZ).Field("maxZ", &Self::maxZ);
}

void ItemFlickControllerConfig::Reflect(TypeBuilder<ItemFlickControllerConfig>& type) {
    using Self = ItemFlickControllerConfig;
    type.Field("reachProgress", &Self::reachProgress).Field("heightProgress", &Self::heightProgress);
    type.Field("targetRange", &Self::targetRange).Field("flickDistancePerSecond", &Self::flickDistancePerSecond);
    type.Field("controlRangePercentage", &Self::controlRangePercentage);
}

namespace ItemFlickAim {

// A 1080 by 2400 screen has an aspect of 0.45, so its reference height is 1080 / 0.5625 = 1920,
// and a share of 0.3 gives 576 pixels. Without this, a tall phone would ask for a longer pull than
// a 9:16 screen of the same width.
float ControlRange(float percentage, float aspect, Vector2 screenSize) {
    constexpr float narrowest = 0.5625f;
    const float referenceHeight = aspect < narrowest ? screenSize.x / narrowest : screenSize.y;
    return percentage * referenceHeight;
}

// The range is a divisor and must not be zero. With a range of 576, a finger 288 pixels left of
// and 288 below the origin gives dx = -0.5 and dy = -0.5, so u = 0.25, v = 0.5 and the pull amount
// is 0.5. Above the origin dy is clamped to 0, which means no pull.
Pull PullFrom(Vector2 finger, Vector2 origin, float controlRange) {
    const float dx = Clamp((finger.x - origin.x) / controlRange, -1.0f, 1.0f);
    const float dy = Clamp((finger.y - origin.y) / controlRange, -1.0f, 0.0f);
    return {.u = 0.5f * dx + 0.5f, .v = dy + 1};
}

Vector3 EndPoint(const ItemFlickControllerConfig& config, const Pull& pull, float currentY) {
    const ItemFlickRangeCube& range = config.targetRange;
    // The x bounds are swapped on purpose in the interpolation, so the end moves against the
    // finger. With x from -2 to 2, u = 0.25 gives 1, and a centred finger gives 0.
    return {Lerp(range.maxX, range.minX, pull.u), currentY,
            Lerp(range.minZ, range.maxZ, config.reachProgress.Evaluate(pull.Amount()))};
}

float HandleHeight(const ItemFlickControllerConfig& config, const Pull& pull) {
    return Lerp(config.targetRange.minY, config.targetRange.maxY, config.heightProgress.Evaluate(pull.Amount()));
}

// With a pullBack of 1, u = 0.25 and v = 0.5 shift the item by -0.25 in x and -0.5 in z. The
// offsets run along the axes of the space that slotPosition is given in.
Vector3 HeldItemPosition(Vector3 slotPosition, const Pull& pull, float pullBack) {
    return {slotPosition.x + (pull.u - 0.5f) * pullBack, slotPosition.y, slotPosition.z - (1 - pull.v) * pullBack};
}

}

const ItemFlickAlignment ItemFlickAlignment::INVALID{};

// Members are initialised in the order in which the header declares them, not in the order written
// here. relativeTo reads the PlacementObject member because the parameter of nearly the same name
// has been moved from by then, and the local pose needs relativeTo and isWorldSpace to be set.
// Reordering the declarations would break this.
ItemFlickAlignment::ItemFlickAlignment(RaycastHit hitInfo, Ref<Project::PlacementObject> placementObject,
                                       Vector3 worldPosition, Quaternion worldRotation)
    : IsValid(true), HitInfo(std::move(hitInfo)), PlacementObject(std::move(placementObject)),
      relativeTo(PlacementObject ? PlacementObject->Owner() : nullptr), isWorldSpace(relativeTo == nullptr),
      localPosition(isWorldSpace ? worldPosition : relativeTo->InverseTransformPoint(worldPosition)),
      localRotation(isWorldSpace ? worldRotation : Inverse(relativeTo->Rotation()) * worldRotation) {}

// Worked out anew on each call, so a landing on a moving target is followed while the item is
// still in the air.
Vector3 ItemFlickAlignment::Position() const {
    return isWorldSpace || relativeTo == nullptr ? localPosition : relativeTo->TransformPoint(localPosition);
}

Quaternion ItemFlickAlignment::Rotation() const {
    return isWorldSpace || relativeTo == nullptr ? localRotation : relativeTo->Rotation() * localRotation;
}

void ItemFlickObject::Reflect(TypeBuilder<ItemFlickObject>& type) {
    using Self = ItemFlickObject;
    type.Base<Component>().Field("punchScale", &Self::punchScale).Field("punchDuration", &Self::punchDuration);
    type.Field("punchVibrato", &Self::punchVibrato).Field("punchElasticity", &Self::punchElasticity);
}

void ItemFlickObject::Initialize(Ref<Project::DecorationObject> decoration) {
    decorationObject = std::move(decoration);
    decoRigidbody = decorationObject->Rigidbody();
}

// A path with fewer than two points has length 0. The points (0,0,0), (3,0,0) and (3,4,0) give 3 +
// 4 = 7, which at 3.5 units a second is a flight of 2 seconds.
float ItemFlickObject::CalculateTotalPathDistance(const std::vector<Vector3>& path) {
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);
    return length;
}

float ItemFlickObject::CalculatePathDuration(const std::vector<Vector3>& path, float distancePerSecond) {
    return CalculateTotalPathDistance(path) / distancePerSecond;
}

void ItemFlickObject::FlickAcrossPath(std::vector<Vector3> points, float distancePerSecond,
                                      ItemFlickAlignment alignment) {
    isFlicking = true;
    alignmentToFlickTowards = std::move(alignment);
    path = std::move(points);
    flownFraction = 0;
    lookAheadPercentage *= distancePerSecond;
    // The setter captures the body and not this object, and checks it on each step, since the
    // tween may still run when the body is gone.
    const Ref<Engine::Rigidbody> body = decoRigidbody;
    // The duration makes distancePerSecond the average speed. The easing starts the flight faster
    // than that and slows it towards the end.
    tween = Tweens::Path(body, Polyline(path), CalculatePathDuration(path, distancePerSecond),
                         [body](Vector3 at) {
                             if (body == nullptr) return;
                             body->SetPosition(at);
                             body->Owner()->SetPosition(at);
                         })
                .SetEase(Ease::OutSine)
                .OnUpdate({this, &ItemFlickObject::OnFlickUpdate})
                // Off the end of the arc it drops from where it is.
                .OnComplete({this, &ItemFlickObject::Landed});
    // The controller switched the colliders off while the item sat on the fork; in flight they are
    // needed for OnCollisionEnter.
    decorationObject->SetCollidersEnabled(true);
}

void ItemFlickObject::OnFlickUpdate() {
    if (!isFlicking || path.size() < 2 || decoRigidbody == nullptr) return;
    const Polyline line(path);
    // The same easing as the tween's, so that this fraction matches where the item really is on
    // the path. If one of them changes, the other has to change with it.
    const float along = EvaluateEase(Ease::OutSine, tween.ElapsedFraction());
    const Vector3 ahead = line.PointAt(std::min(along + lookAheadPercentage, 1.0f));
    const Vector3 at = decoRigidbody->Owner()->Position();
    // At the end of the path the point ahead and the item coincide, which leaves no direction to
    // turn to, so the last rotation is kept.
    if (Distance(ahead, at) > 1e-4f) {
        const Quaternion turned = decorationObject->GetAlignedRotation(-(ahead - at));
        decoRigidbody->SetRotation(turned);
        decoRigidbody->Owner()->SetRotation(turned);
    }
    // Measured over the whole stretch flown since the last update: a slow frame moves the item further than the
    // landing's reach, and it would fly past the place that the arc showed.
    const float flown = std::exchange(flownFraction, along);
    if (alignmentToFlickTowards.IsValid &&
        line.DistanceWithin(alignmentToFlickTowards.Position(), flown, along) <= CONNECT_DISTANCE_THRESHOLD)
        Connect(alignmentToFlickTowards);
}

// Snaps the item to the landing pose, joins it to the target if there is one, and ends the flight.
// An invalid alignment is logged and leaves the flight running.
void ItemFlickObject::Connect(const ItemFlickAlignment& alignment) {
    if (!alignment.IsValid) {
        Log::Error("Tried to flick object to an alignment that was marked as invalid!");
        return;
    }
    // Stopped before the pose is set, or the next tween step would pull the item back onto the
    // path.
    tween.Kill();
    const Ref<SceneObject> object = decoRigidbody->Owner();
    decoRigidbody->SetPosition(alignment.Position());
    object->SetPosition(alignment.Position());
    const Vector3 hitPoint = alignment.HitInfo.point;
    decoRigidbody->SetRotation(alignment.Rotation());
    object->SetRotation(alignment.Rotation());
    if (alignment.PlacementObject != nullptr) {
        const Ref<Engine::Rigidbody> targetBody = alignment.PlacementObject->Rigidbody();
        // The same world point is expressed in the space of each side, so both anchors of the
        // joint meet at the hit. If the target has no body, its anchor stays in world coordinates.
        const Vector3 anchor = object->InverseTransformPoint(hitPoint);
        const Vector3 connectedAnchor = targetBody ? targetBody->Owner()->InverseTransformPoint(hitPoint) : hitPoint;
        decorationObject->ConnectWithJoints(anchor, connectedAnchor, alignment.PlacementObject, nullptr);
    }
    const Ref<SceneObject> visual = decorationObject->Owner();
    // The punch is scaled by the object's own size: with the default of -0.25, an object at scale
    // 2 is punched by -0.5. Only x is read, so the scale is taken to be uniform.
    Tweens::PunchScale(visual, punchScale * visual->LocalScale().x, punchDuration,
                       {.vibrato = punchVibrato, .elasticity = punchElasticity});
    // Comes after the joint is made, because the controller's landing handler reads the
    // attachment's anchor to place its effect.
    Landed();
}

void ItemFlickObject::Landed() {
    if (!isFlicking) return;
    // Cleared before the event goes out, so a further collision or tween callback finds the flight
    // already over.
    isFlicking = false;
    tween.Kill();
    if (decoRigidbody != nullptr) decoRigidbody->useGravity = true;
    OnLandedEvent.Dispatch(this);
}

void ItemFlickObject::OnCollisionEnter(const Collision&) {
    // With a valid alignment, contacts on the way are ignored and the item flies on to its landing
    // pose.
    if (isFlicking && !alignmentToFlickTowards.IsValid) Landed();
}

void ItemFlickSlot::Reflect(TypeBuilder<ItemFlickSlot>& type) {
    using Self = ItemFlickSlot;
    type.Base<InteractiveObject>().Field("flickItemRoot", &Self::flickItemRoot).Required();
    type.Field("animatedRoot", &Self::animatedRoot).Required();
    type.Field("itemDespawnDelay", &Self::itemDespawnDelay);
    type.Field("interactionHitArea", &Self::interactionHitArea).Required();
    type.Field("cancelFeedforwardMovementDistance", &Self::cancelFeedforwardMovementDistance);
    type.Field("cancelFeedforwardDuration", &Self::cancelFeedforwardDuration).Field("pullStretch", &Self::pullStretch);
}

void ItemFlickSlot::OnCreate() {
    // The rest position that OnUpdate returns the slot to after a dip.
    originalLocalPosition = Owner()->LocalPosition();
    // Matches itemVisible, which starts as false, so the first item grows in from nothing.
    animatedRoot->SetLocalScale(Vector3(0));
}

void ItemFlickSlot::Initialize(Ref<ItemFlickController> controller) {
    itemFlickController = std::move(controller);
    isInitialized = true;
}

void ItemFlickSlot::ResetRoot() {
    flickItemRoot->SetLocalPosition(Vector3(0));
    flickItemRoot->SetLocalRotation(Quaternion());
    flickItemRoot->SetLocalScale(Vector3(1));
}

void ItemFlickSlot::SetItemVisible(bool visible) {
    // A repeated request must not restart the tween that is already running.
    if (itemVisible == visible) return;
    itemVisible = visible;
    visibilityTween.Kill();
    visibilityTween = visible ? Tweens::Scale(animatedRoot, 1, 0.3f).SetEase(Ease::OutBack)
                              : Tweens::Scale(animatedRoot, 0, 0.22f).SetEase(Ease::InBack);
}

void ItemFlickSlot::SetNewItem(Ref<ItemFlickObject> item) {
    // A launched item has been cleared from the slot by then, so only one that was never flown is
    // returned here.
    if (currentItem != nullptr) itemFlickController->ReturnToPool(currentItem->DecorationObject());
    currentItem = std::move(item);
    if (currentItem == nullptr) return;
    interactionHitArea->SetEnabled(true);
    const Ref<SceneObject> decoration = currentItem->DecorationObject()->Owner();
    decoration->SetParent(flickItemRoot, Keep::LocalPose);
    decoration->SetLocalPosition(Vector3(0));
    decoration->SetLocalRotation(Quaternion());
    // Kept for the launch, which applies the in-flight stage. It is applied here after the local
    // pose is zeroed, as the zeroing would otherwise overwrite it.
    transformOverride = decoration->GetComponentInChildren<ItemFlickTransformOverride>(Inactive::Include);
    if (transformOverride) transformOverride->ApplyOverride(TransformOverrideStage::OnFork);
    ResetRoot();
    SetItemVisible(true);
}

void ItemFlickSlot::StartHideCurrentItem() {
    Routine::StopAndStart(hideRoutine, HideCurrentItem(), this);
}

Steps ItemFlickSlot::HideCurrentItem() {
    // Switched off first, so that a touch cannot pick an item that is shrinking away.
    interactionHitArea->SetEnabled(false);
    SetItemVisible(false);
    // The root keeps its aimed pose during the shrink, which takes 0.22 seconds; resetting it at
    // once would make the item jump while it can still be seen.
    co_yield WaitForSeconds(itemDespawnDelay);
    ResetRoot();
}

void ItemFlickSlot::UnhideCurrentItem() {
    interactionHitArea->SetEnabled(true);
    ResetRoot();
    SetItemVisible(true);
}

void ItemFlickSlot::LaunchCurrentItem() {
    interactionHitArea->SetEnabled(false);
    // The fork springs forward as the item leaves it.
    flickTween.Kill();
    flickTween = Tweens::PunchRotation(animatedRoot, {-35, 0, 0}, 0.45f, {.vibrato = 4, .elasticity = 0.5f});
    SetItemVisible(false);
    if (transformOverride) transformOverride->ApplyOverride(TransformOverrideStage::InFlight);
    // The stretch of the pull is let go with the item.
    flickItemRoot->SetLocalScale(Vector3(1));
    // Detached with its world pose, so the item stays where it was aimed and does not shrink with
    // the holder. The stretch has to be undone before this, or the world pose would carry it
    // along.
    if (currentItem != nullptr) currentItem->DecorationObject()->Owner()->SetParent(nullptr, Keep::WorldPose);
    // From here on the slot is not interactable, and SetNewItem will not send the flying item back
    // to the pool.
    currentItem = nullptr;
    transformOverride = nullptr;
}

void ItemFlickSlot::CancelSelection() {
    if (interactionController) interactionController->ForceDeselectCurrentObject();
}

void ItemFlickSlot::LookAtFrom(Vector3 lookAtPosition, Vector3 fromPosition) {
    flickItemRoot->SetPosition(fromPosition);
    // Two points that coincide give no direction, so the earlier rotation stays.
    if (Distance(lookAtPosition, fromPosition) > 1e-4f) flickItemRoot->LookAt(lookAtPosition);
}

void ItemFlickSlot::SetStretch(float pull) {
    const float along = 1 + pullStretch * pull;
    flickItemRoot->SetLocalScale({1 / std::sqrt(along), 1 / std::sqrt(along), along});
}

void ItemFlickSlot::UpdateFlickOrigin() {
    // The viewport runs from 0 to 1, so (0.5, 0.2) on a 1080 by 1920 screen becomes pixel (540,
    // 384), the same units as the finger's position.
    const Vector3 viewport = Svc::Camera()->MainCamera()->GetCamera()->WorldToViewportPoint(Owner()->Position());
    flickOriginScreenPosition = {viewport.x * float(Screen::Width()), viewport.y * float(Screen::Height())};
}

void ItemFlickSlot::OnObjectGrabbed(Ref<InteractionController> controller, Vector2 mousePosition) {
    interactionController = std::move(controller);
    // The controller measures the pull and the cancel line from this origin as soon as it is told
    // of the selection, so it has to be fresh by then.
    UpdateFlickOrigin();
    itemFlickController->OnItemSelected(this, mousePosition);
}

void ItemFlickSlot::OnObjectMoved(Ref<InteractionController>, Vector2 mousePosition) {
    itemFlickController->OnItemMoved(mousePosition);
}

void ItemFlickSlot::OnObjectReleased(Ref<InteractionController>, Vector2) {
    // Cleared before the controller hears of the release: a cancelled flick calls CancelSelection,
    // which then has no selection left to force off.
    interactionController = nullptr;
    itemFlickController->OnItemReleased();
}

void ItemFlickSlot::OnUpdate() {
    if (!isInitialized) return;
    // The state is checked as well, because the cancel flag keeps its last value after aiming ends
    // and would hold the slot down.
    const bool dip = itemFlickController->CurrentControllerState() == ItemFlickController::ControllerState::Aiming &&
                     itemFlickController->IsInCancelPosition();
    const Vector3 wanted = originalLocalPosition + Axis::Down * (dip ? cancelFeedforwardMovementDistance : 0.0f);
    Owner()->SetLocalPosition(SmoothDamp(Owner()->LocalPosition(), wanted, cancelFeedforwardVelocity,
                                         cancelFeedforwardDuration, Infinity, Time::Delta()));
}

}
