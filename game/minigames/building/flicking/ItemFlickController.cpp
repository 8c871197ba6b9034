/*
 * Runs the fork from supply to landing. A routine takes decorations from the active spawner and
 * deals them to the slots; a touched slot starts aiming, finger moves reshape the arc and the held
 * item, and a release either flies the item or cancels. The state goes from Selecting to Aiming,
 * then back on a cancel or on to Flicking, and the next supply returns it to Selecting. Selection
 * is accepted in Selecting only, and moves and releases in Aiming only, so the state must be set
 * before calls that can lead back here. The controller has to be initialised and configured before
 * it can aim.
 */
#include "game/minigames/building/flicking/ItemFlickController.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/geometry/BezierSpline.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/Svc.h"
#include "game/minigames/building/flicking/FlickingAssemblyBezierLineRenderer.h"
#include "game/minigames/core/lifecycle/Logger.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/spawning/DecorationSpawners.h"
#include "presentation/cameras/CremioCameraService.h"
#include "presentation/visuals/ParticleSystemColorizer.h"

namespace Corvane::Project {

// The slots, both ends of the arc and its line are required and used unchecked. The hit effect and
// its colorizer are optional, which is why OnLanded tests them.
void ItemFlickController::Reflect(TypeBuilder<ItemFlickController>& type) {
    using Self = ItemFlickController;
    type.Base<Component>().Field("itemslots", &Self::itemslots).Required();
    type.Field("bezierTarget", &Self::bezierTarget).Required().Field("bezierOrigin", &Self::bezierOrigin).Required();
    type.Field("bezierLineRenderer", &Self::bezierLineRenderer).Required();
    type.Field("itemHitParticleEffect", &Self::itemHitParticleEffect);
    type.Field("itemHitParticleColorizer", &Self::itemHitParticleColorizer);
    type.Field("itemAppearStaggerDuration", &Self::itemAppearStaggerDuration).Field("spawnDelay", &Self::spawnDelay);
    type.Field("pullBackDistance", &Self::pullBackDistance);
    type.Field("itemAlignementToBezierPercentage", &Self::itemAlignementToBezierPercentage);
    type.Field("aimStartSound", &Self::aimStartSound).Field("aimLoopSound", &Self::aimLoopSound);
    type.Field("aimGhostLoopSound", &Self::aimGhostLoopSound).Field("aimFlingSound", &Self::aimFlingSound);
    type.Field("forkAppearSound", &Self::forkAppearSound).Field("forkDisappearSound", &Self::forkDisappearSound);
    type.Field("flickedObjectAttachSound", &Self::flickedObjectAttachSound);
    type.Field("flickedObjectImpactSound", &Self::flickedObjectImpactSound);
}

void ItemFlickController::Initialize() {
    ToggleLineVisible(false);
    // Until a slot has its controller, its per-frame update does nothing.
    for (const Ref<ItemFlickSlot>& slot : itemslots) slot->Initialize(this);
    ghostVisibilityChanged = bezierLineRenderer->OnGhostVisibilityChanged +=
        {this, &ItemFlickController::OnGhostVisibilityChanged};
}

void ItemFlickController::OnDestroy() {
    ghostVisibilityChanged.Reset();
    StopAimLoop();
    AudioPlayerExtensions::Stop(std::exchange(aimGhostLoopSoundPlayer, nullptr));
    // The routine works on the slots and the spawner, so it must not go on after the controller.
    Routine::StopAndClear(itemSpawnRoutine);
}

void ItemFlickController::ConfigureWithConfig(const ItemFlickControllerConfig& stepConfig) {
    config = stepConfig;
    ToggleLineVisible(false);
    const Vector2 screen{float(Screen::Width()), float(Screen::Height())};
    // Worked out in pixels from the screen as it is now, and used by AdjustBezierCurve as the
    // length of a full pull until the next configuration.
    controlRange = ItemFlickAim::ControlRange(config->controlRangePercentage,
                                              Svc::Camera()->MainCamera()->GetCamera()->Aspect(), screen);
    if (itemSpawnRoutine.Running())
        Routine::StopAndStart(itemSpawnRoutine, HideThenPrepareNextItems());
    else
        Routine::StopAndStart(itemSpawnRoutine, PrepareNextItems());
}

void ItemFlickController::HideAllItems() {
    Routine::StopAndClear(itemSpawnRoutine);
    // Set before the selection is cancelled: a release that follows from that finds the state is
    // not Aiming and neither flies nor cancels the item.
    controllerState = ControllerState::Selecting;
    if (selectedItemFlickSlot != nullptr) selectedItemFlickSlot->CancelSelection();
    ToggleLineVisible(false);
    for (const Ref<ItemFlickSlot>& slot : itemslots) slot->StartHideCurrentItem();
    StopAimLoop();
}

void ItemFlickController::HideAndPause() {
    // Set before the hide, so a supply routine started later ends at its first check and the fork
    // stays empty.
    pauseSpawning = true;
    HideAllItems();
}

void ItemFlickController::ResetAnimators() {
    for (const Ref<ItemFlickSlot>& slot : itemslots) slot->ResetAnimator();
}

void ItemFlickController::ReturnToPool(const Ref<DecorationObject>& decoration) {
    // Without an active spawner there is no pool to return to, and the decoration is left as it
    // is.
    if (activeSpawner != nullptr && decoration != nullptr) activeSpawner->ReturnToPool(decoration);
}

void ItemFlickController::PlayFlickedObjectImpactSound(const Ref<DecorationObject>& decoration) {
    flickedObjectImpactSound.Play(decoration->Owner());
}

void ItemFlickController::PlayFlickedObjectAttachSound(const Ref<DecorationObject>& decoration) {
    flickedObjectAttachSound.Play(decoration->Owner());
}

void ItemFlickController::SetRelativeForkPosition(Vector3 relativePosition, Vector3 to) {
    Owner()->SetPosition(to + relativePosition);
}

// A touch is ignored while an item is aimed or a flick is being followed by new items.
void ItemFlickController::OnItemSelected(Ref<ItemFlickSlot> slot, Vector2 mousePosition) {
    if (controllerState != ControllerState::Selecting) return;
    // Has to come first, since the cancel check and the curve both read the selected slot.
    selectedItemFlickSlot = slot;
    UpdateCancelState(mousePosition);
    // The arc is shaped before its line is switched on, so it does not first appear with the shape
    // of the last aim.
    AdjustBezierCurve(mousePosition);
    bezierLineRenderer->SetEnabled(true);
    bezierLineRenderer->StartAiming(slot->CurrentItem());
    for (const Ref<ItemFlickSlot>& other : itemslots) {
        if (other != slot) other->StartHideCurrentItem();
    }
    forkDisappearSound.Play(Owner());
    controllerState = ControllerState::Aiming;
    // Unscaled, so that slowing or pausing the game does not change the aiming time reported on a
    // cancel.
    flickStartTime = Time::UnscaledNow();
    SelectedObjectEvent.Dispatch(slot->CurrentItem() ? slot->CurrentItem()->DecorationObject() : nullptr);
    aimStartSound.Play(Owner());
    if (!AudioPlayerExtensions::IsPlaying(aimLoopSoundPlayer)) aimLoopSoundPlayer = aimLoopSound.Play(Owner());
}

void ItemFlickController::UpdateCancelState(Vector2 p) {
    if (selectedItemFlickSlot == nullptr) {
        isInCancelPosition = false;
        return;
    }
    // The comparison is strict: with the origin at y = 384, a finger at 384 still aims, with no
    // pull, and one at 385 is in the cancel area.
    isInCancelPosition = p.y > selectedItemFlickSlot->FlickOriginScreenPosition().y;
    if (isInCancelPosition)
        StopAimLoop();
    else if (!AudioPlayerExtensions::IsPlaying(aimLoopSoundPlayer))
        aimLoopSoundPlayer = aimLoopSound.Play(Owner());
}

// Moves the arc's end, then its two inner handles, and only then the held item, whose direction is
// sampled from the finished arc.
void ItemFlickController::AdjustBezierCurve(Vector2 p) {
    if (!config || selectedItemFlickSlot == nullptr) return;
    const ItemFlickAim::Pull pull =
        ItemFlickAim::PullFrom(p, selectedItemFlickSlot->FlickOriginScreenPosition(), controlRange);
    const Ref<SceneObject> end = bezierTarget->Owner();
    // The end keeps its own height; the pull moves it in x and z alone.
    end->SetLocalPosition(ItemFlickAim::EndPoint(*config, pull, end->LocalPosition().y));
    const float height = ItemFlickAim::HandleHeight(*config, pull);
    // Both handles get the same height, so the arc rises and falls evenly. With y from 0.5 to 2.5
    // and a height curve that gives 0.5, it is 1.5.
    bezierOrigin->following.y = height;
    bezierTarget->preceding.y = height;
    AdjustCurrentItemAlignment(pull);
}

void ItemFlickController::AdjustCurrentItemAlignment(const ItemFlickAim::Pull& pull) {
    // Measured from the slot's own position on each call, so the offset follows the finger and
    // does not add up over successive moves.
    const Vector3 from =
        ItemFlickAim::HeldItemPosition(selectedItemFlickSlot->Owner()->Position(), pull, pullBackDistance);
    // The look-at point is read before the arc's start follows the item.
    const Vector3 lookAt = bezierLineRenderer->ArcPoint(itemAlignementToBezierPercentage);
    selectedItemFlickSlot->LookAtFrom(lookAt, from);
    selectedItemFlickSlot->SetStretch(pull.Amount());
    // The arc starts at the pulled-back item, so the path that is drawn is the one it will fly.
    bezierOrigin->Owner()->SetPosition(from);
}

void ItemFlickController::OnItemMoved(Vector2 mousePosition) {
    if (controllerState != ControllerState::Aiming) return;
    UpdateCancelState(mousePosition);
    AdjustBezierCurve(mousePosition);
    // In the cancel area the line goes away, and it comes back when the finger drops below the
    // origin again.
    ToggleLineVisible(selectedItemFlickSlot != nullptr && !isInCancelPosition);
    OnObjectMoved.Dispatch();
}

void ItemFlickController::ToggleLineVisible(bool visible) {
    // The component is switched only on a change, but aiming is started or stopped on each call,
    // so repeated moves restate which item is aimed.
    if (bezierLineRenderer->Enabled() != visible) bezierLineRenderer->SetEnabled(visible);
    if (visible && selectedItemFlickSlot != nullptr)
        bezierLineRenderer->StartAiming(selectedItemFlickSlot->CurrentItem());
    else if (!visible)
        bezierLineRenderer->StopAiming();
}

// A release in the cancel area puts the items back. Otherwise the item flies and the next supply
// starts at once, without waiting for the landing.
void ItemFlickController::OnItemReleased() {
    if (controllerState != ControllerState::Aiming) return;
    if (isInCancelPosition) {
        OnFlickCancelled();
        return;
    }
    controllerState = ControllerState::Flicking;
    // Comes before the line is switched off, because it takes the path and the landing pose from
    // the line renderer.
    FlickAcrossBezier();
    ToggleLineVisible(false);
    Routine::StopAndStart(itemSpawnRoutine, PrepareNextItems());
    aimFlingSound.Play(Owner());
    StopAimLoop();
}

void ItemFlickController::OnFlickCancelled() {
    FlickCancelledEvent.Dispatch(Time::UnscaledNow() - flickStartTime);
    // Leaves Aiming before the selection is dropped, so a release caused by that does not cancel a
    // second time.
    controllerState = ControllerState::Selecting;
    if (selectedItemFlickSlot != nullptr) {
        selectedItemFlickSlot->CancelSelection();
        SelectedObjectEvent.Dispatch(nullptr);
    }
    for (const Ref<ItemFlickSlot>& slot : itemslots) {
        // Empty slots stay hidden. The held slot was never hidden, so for it this only resets the
        // pulled and stretched pose.
        if (slot->CurrentItem() != nullptr) slot->UnhideCurrentItem();
    }
    forkAppearSound.Play(Owner());
    ToggleLineVisible(false);
    selectedItemFlickSlot = nullptr;
}

void ItemFlickController::FlickAcrossBezier() {
    if (selectedItemFlickSlot == nullptr || selectedItemFlickSlot->CurrentItem() == nullptr) return;
    // Kept in a local because LaunchCurrentItem clears the slot's own reference.
    const Ref<ItemFlickObject> item = selectedItemFlickSlot->CurrentItem();
    // The whole arc as drawn and searched, its end too, so that a landing on its last piece is reached.
    std::vector<Vector3> path = bezierLineRenderer->ArcPoints();
    // Subscribed before the flight starts, so that its landing cannot be missed.
    landed = item->OnLandedEvent += {this, &ItemFlickController::OnLanded};
    item->FlickAcrossPath(std::move(path), config->flickDistancePerSecond, bezierLineRenderer->Alignment());
    FlickedObjectEvent.Dispatch(item->DecorationObject());
    // Last, because the flight and the event still need the item that the slot gives up here.
    selectedItemFlickSlot->LaunchCurrentItem();
}

void ItemFlickController::OnLanded(Ref<ItemFlickObject> item) {
    landed.Reset();
    const Ref<DecorationObject> decoration = item->DecorationObject();
    const Ref<DecorationConfig> decorationConfig = decoration->DecorationConfig();
    if (itemHitParticleColorizer != nullptr) {
        if (decorationConfig && decorationConfig->overrideAttachEffectColor)
            itemHitParticleColorizer->Colorize(decorationConfig->attachEffectColor);
        else
            itemHitParticleColorizer->RestoreInitialColors();
    }
    if (itemHitParticleEffect != nullptr) {
        // Where it stuck: its joint's anchor, taken as an offset in the world.
        const Vector3 anchor = decoration->OriginalAttachment().anchor;
        itemHitParticleEffect->Owner()->SetPosition(item->Owner()->Position() + anchor);
        itemHitParticleEffect->Play();
    }
    FlickedObjectLandedEvent.Dispatch(decoration);
}

void ItemFlickController::OnGhostVisibilityChanged(bool visible) {
    if (visible)
        aimGhostLoopSoundPlayer = aimGhostLoopSound.Play(Owner());
    else
        AudioPlayerExtensions::Stop(aimGhostLoopSoundPlayer);
}

void ItemFlickController::StopAimLoop() {
    // The stored player is cleared as it is stopped, so a second call does not stop the same one
    // again.
    AudioPlayerExtensions::Stop(std::exchange(aimLoopSoundPlayer, nullptr));
}

// Centres a small supply on a fork of three: one item goes in the middle, two go on the outer
// slots. Any other size gets all three slots in order, and the caller checks how many items there
// really are.
std::vector<int> ItemFlickController::GetSlotAssignmentArray(int size) {
    if (size == 1) return {1};
    if (size == 2) return {0, 2};
    return {0, 1, 2};
}

std::vector<Ref<DecorationObject>> ItemFlickController::GetNextDecorationObjects() {
    std::vector<Ref<DecorationObject>> found;
    for (size_t i = 0; i < itemslots.size(); ++i) {
        // One request per slot. A null answer is skipped and the remaining requests are still
        // made, so the list can be shorter than the fork.
        const Ref<DecorationObject> decoration = activeSpawner->GetNextDecorationObject();
        if (decoration == nullptr) continue;
        // A held item must neither fall nor push anything. FlickAcrossPath switches the colliders
        // back on, and Landed the gravity.
        if (const auto body = decoration->Rigidbody()) body->useGravity = false;
        decoration->SetCollidersEnabled(false);
        // Touches are meant for the slot's hit area and not for the decoration on it.
        decoration->SetInteractionCollidersEnabled(false);
        // Inactive until PrepareNextItems deals it to a slot, which keeps items out of sight while
        // they wait their turn.
        decoration->Owner()->SetActive(false);
        found.push_back(decoration);
    }
    return found;
}

Steps ItemFlickController::PrepareNextItems() {
    Logger::LogInfo(fmt::format("Preparing Next Items. nullchecking - ActiveSpawner : {}", activeSpawner == nullptr));
    if (pauseSpawning || activeSpawner == nullptr) co_return;
    OnBeginPrepareItemsForLaunchEvent.Dispatch();
    co_yield WaitForSeconds(spawnDelay);

    // What is still on the fork goes back first, so that a fixed list runs out only once all of it has flown.
    for (const Ref<ItemFlickSlot>& slot : itemslots) slot->SetNewItem(nullptr);
    spawnerEmptied = false;
    // Listened to only around the requests below, so a report made at another time does not count
    // for this supply.
    emptiedSpawnTable = activeSpawner->OnEmptiedSpawnTable += {this, &ItemFlickController::OnSpawnerEmptied};
    const std::vector<Ref<DecorationObject>> next = GetNextDecorationObjects();
    emptiedSpawnTable.Reset();
    Logger::LogInfo("Prepared Next Items: nextDecorationObjects == null : false");
    // The end of the supply is judged by what actually came; the spawner's own report goes to the
    // log only.
    if (next.empty()) {
        // A spent spawner, or one that gives nothing more, ends the step's supply.
        Logger::LogInfo(fmt::format("Flicking: the spawner is spent (it said so: {})", spawnerEmptied));
        controllerState = ControllerState::Selecting;
        SpawnerExhaustedEvent.Dispatch();
        co_return;
    }

    const std::vector<int> assignment = GetSlotAssignmentArray(int(next.size()));
    size_t k = 0;
    for (int index = 0; index < int(itemslots.size()); ++index) {
        const Ref<ItemFlickSlot>& slot = itemslots[size_t(index)];
        Logger::LogInfo(fmt::format("Preparing itemslot {}", index));
        // The k-th decoration waits for the slot that assignment[k] names. With two items and {0,
        // 2}, slot 0 takes the first, slot 1 matches nothing and is emptied, and slot 2 takes the
        // second.
        if (k < next.size() && k < assignment.size() && assignment[k] == index) {
            const Ref<DecorationObject> decoration = next[k++];
            decoration->Owner()->SetActive(true);
            Ref<ItemFlickObject> item = decoration->Owner()->GetComponent<ItemFlickObject>();
            // A decoration that already carries the component keeps it, so a pooled one does not
            // collect a second.
            if (item == nullptr) item = decoration->Owner()->AddComponent<ItemFlickObject>();
            item->Initialize(decoration);
            slot->SetNewItem(item);
            // An item already taken is being aimed: the ones that come after it wait out of sight, as they do
            // whenever one is taken.
            if (controllerState == ControllerState::Aiming) slot->StartHideCurrentItem();
            OnDecorationObjectAssignedToItemSlotEvent.Dispatch(slot, decoration);
            forkAppearSound.Play(Owner());
            // Spaces the items out, so that they appear one after another. Touches can arrive
            // during this wait, so the state may differ from one slot to the next.
            co_yield WaitForSeconds(itemAppearStaggerDuration);
        } else {
            slot->SetNewItem(nullptr);
        }
    }
    // Items beyond the fork's three go back.
    for (; k < next.size(); ++k) activeSpawner->ReturnToPool(next[k]);
    // The first items can be taken while the others are still coming: a player who took one keeps aiming it, and
    // its flick is not lost.
    if (controllerState != ControllerState::Aiming) controllerState = ControllerState::Selecting;
}

Steps ItemFlickController::HideThenPrepareNextItems() {
    HideAllItems();
    co_yield WaitForSeconds(spawnDelay);
    co_yield PrepareNextItems();
}

}
