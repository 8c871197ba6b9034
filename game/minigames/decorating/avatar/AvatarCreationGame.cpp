/*
 * Runs a timed scene in which the player drags items from a paged tray onto a figure, and ends it
 * with a picture of that figure. `StartGame()` fills the tray, creates the figure and starts the
 * timer; the shared `CreateAvatarContext` carries the page spacing, the chosen page and the result
 * between the parts. Each slot follows its item through subscriptions: a grab frees it from the
 * tray, and a drop or connection in the tray's area sends it back. `StopGame()` hides what is not
 * on the figure and requests the picture, which arrives later; success and failure both end in
 * `DispatchAvatarCreated()`.
 */
#include "game/minigames/decorating/avatar/AvatarCreationGame.h"

#include "app/device/DynamicDPI.h"
#include "app/user/UserService.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "framework/core/services/ServiceLocator.h"
#include "game/Svc.h"
#include "game/flow/rewards/SinglePlayerRewardConfig.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/hud/feedback/GamePrompt.h"
#include "game/hud/feedback/HandGesture.h"
#include "game/hud/ingame/GameTimerVisualizer.h"
#include "game/minigames/core/physics/PhysicsConfig.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/objects/PlacementController.h"
#include "presentation/snapshots/ISnapshotService.h"
#include "presentation/snapshots/SnapshotSettings.h"

namespace Corvane::Project {
namespace {

/// Nearer the player than this, an item belongs on the tray, not on the avatar.
constexpr float TRAY_Z = -1.2f;
/// How far down below an item's root the placements on the avatar are searched.
constexpr int ATTACHMENT_DEPTH = 5;

}

void AvatarItemConfig::Reflect(TypeBuilder<AvatarItemConfig>& type) {
    type.Base<EnumItem>().Field("singlePlayerReward", &AvatarItemConfig::singlePlayerReward);
    // Required because a slot creates its item from this config without checking it. The reward
    // above may stay unset, which leaves the item unlocked.
    type.Field("decorationConfig", &AvatarItemConfig::decorationConfig).Required();
    type.Field("trayPosition", &AvatarItemConfig::trayPosition);
}

Ref<ISinglePlayerReward> AvatarItemConfig::SinglePlayerReward() const {
    return singlePlayerReward;
}

void AvatarItemGroupConfig::Reflect(TypeBuilder<AvatarItemGroupConfig>& type) {
    type.Base<EnumItem>().Field("shuffleContent", &AvatarItemGroupConfig::shuffleContent);
    type.Field("avatarItemConfigs", &AvatarItemGroupConfig::avatarItemConfigs);
}

void AvatarBaseConfig::Reflect(TypeBuilder<AvatarBaseConfig>& type) {
    type.Base<EnumItem>().Field("previewImage", &AvatarBaseConfig::previewImage).Required();
    type.Field("decorationConfig", &AvatarBaseConfig::decorationConfig).Required();
}

// Null when no image is set.
Ref<Sprite> AvatarBaseConfig::PreviewImage() const {
    return previewImage ? previewImage.Get() : nullptr;
}

// The slots

void AvatarItemSlot::Reflect(TypeBuilder<AvatarItemSlot>& type) {
    using Self = AvatarItemSlot;
    type.Base<Component>().Field("spawnPoint", &Self::spawnPoint).Required();
    type.Field("lockedVisuals", &Self::lockedVisuals).Required();
    type.Field("slotVisualsRenderer", &Self::slotVisualsRenderer).Required();
    type.Field("slotVisualsTransform", &Self::slotVisualsTransform).Required();
    type.Field("emptySlotVisualsColor", &Self::emptySlotVisualsColor);
    type.Field("emptySlotVisualsTransformOverride", &Self::emptySlotVisualsTransformOverride);
    type.Field("returnTweenDuration", &Self::returnTweenDuration).Field("returnJumpHeight", &Self::returnJumpHeight);
    type.Field("returnTweenEase", &Self::returnTweenEase).Field("pickUpTweenDuration", &Self::pickUpTweenDuration);
    type.Field("pickUpTweenEase", &Self::pickUpTweenEase);
}

bool AvatarItemSlot::TrySpawnAvatarItem(Ref<AvatarItemConfig> config) {
    if (decorationObject) {
        Log::Error("Trying to spawn item {} into an occupied slot", config->Name());
        return false;
    }
    avatarItemConfig = config;
    decorationObject = config->GetDecorationConfig()->CreateInstance();
    decorationObject->Owner()->SetParent(spawnPoint);
    // Reads the tray pose from `avatarItemConfig`, so that must be set first. The item already
    // hangs under the spawn point, but without a tween this call still applies the pose.
    MoveItemToTray(false);

    const Ref<ISinglePlayerReward> reward = config->SinglePlayerReward();
    const Ref<User> user = Svc::User.Exists() ? Svc::User()->CurrentUser() : nullptr;
    // An item without a reward is open to everyone. One with a reward stays locked until the
    // current user has earned it, and so also when there is no user service or no current user.
    isLocked = reward && !(user && user->HasEarnedSinglePlayerReward(reward));
    decorationObject->SetLocked(isLocked);
    lockedVisuals->SetActive(isLocked);

    // The subscriptions start once the item is placed and its lock is set. They are kept as
    // members because `OnDestroy()` has to end them.
    decorationGrabbed = decorationObject->DecorationGrabbedEvent += {this, &AvatarItemSlot::OnGrabbed};
    decorationLockedInteract = decorationObject->DecorationLockedInteractEvent +=
        {this, &AvatarItemSlot::OnLockedInteract};
    decorationDrop = decorationObject->DecorationDropEvent += {this, &AvatarItemSlot::OnDropped};
    decorationConnected = decorationObject->DecorationConnectedEvent += {this, &AvatarItemSlot::OnConnected};
    return true;
}

// The parent changes before the return tween starts, so an item still flying back already counts
// as resting.
bool AvatarItemSlot::IsItemResting() const {
    return decorationObject && !decorationObject->IsAttached && decorationObject->Owner()->Parent() == spawnPoint;
}

void AvatarItemSlot::MoveItemToTray(bool useTween) {
    if (!decorationObject || decorationObject->IsAttached) return;
    const Ref<SceneObject> item = decorationObject->Owner();
    // Under the spawn point there is nothing to animate. A call without a tween goes on to set the
    // pose, unless a return is running, which is left to finish.
    if (item->Parent() == spawnPoint && (useTween || returnSequence.IsActive())) return;
    // Keeps the world pose, so that the return starts where the player let go and not at a jumped
    // position.
    item->SetParent(spawnPoint, Keep::WorldPose);
    decorationObject->ApplyRigidbodyConfiguration();
    // Clears the motion left from the drag or fall, but only on the item's own body. A body that
    // belongs to another object keeps its speed.
    if (const Ref<Engine::Rigidbody> body = decorationObject->Rigidbody(); body && body->Owner() == item) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    // Kinematic, so that gravity and collisions do not pull the item away from its place or from
    // the tween's path. `OnGrabbed()` lifts this again.
    decorationObject->OverrideRigidbodyPhysics(PhysicsConfig::Kinematic());

    const SerializedTransform& pose = avatarItemConfig->TrayPosition();
    if (!useTween) return pose.ApplyToLocalTransform(item);
    if (returnSequence.IsActive()) return;
    // Both sequences drive the item's rotation and scale, so the pick-up has to end before the
    // return begins.
    pickUpSequence.Kill();
    returnSequence = Tweens::Sequence()
                         .Append(Tweens::LocalJump(item, pose.position, returnJumpHeight, 1, returnTweenDuration))
                         .Join(Tweens::LocalRotate(item, FromEuler(pose.eulerAngles), returnTweenDuration))
                         .Join(Tweens::Scale(item, pose.scale, returnTweenDuration));
    returnTweenEase.ApplyTo(returnSequence);
}

// For a slot that got no item. `TrySpawnAvatarItem()` sets the locked visuals only on a filled
// slot, so they are hidden here too.
void AvatarItemSlot::ShowEmpty() {
    emptySlotVisualsTransformOverride.ApplyToLocalTransform(slotVisualsTransform);
    slotVisualsRenderer->color = emptySlotVisualsColor;
    lockedVisuals->SetActive(false);
}

void AvatarItemSlot::OnGrabbed() {
    if (const auto game = ServiceLocator::GetInstance<IAvatarCreationGame>()) game->DispatchOnHidePromptEvent();
    // Lifts the kinematic override that `MoveItemToTray()` set.
    decorationObject->OverrideRigidbodyPhysics(nullptr);
    const Ref<SceneObject> item = decorationObject->Owner();
    // Off the spawn point, the item no longer counts as resting, and a later
    // `MoveItemToTray(true)` does not take it for one that is already back.
    item->SetParent(nullptr, Keep::WorldPose);
    // The item may be caught in mid-return, and that tween would pull it out of the player's hand.
    returnSequence.Kill();
    pickUpSequence.Kill();
    // Undoes the tray pose by turning the item to no rotation and scaling it to 1. The position is
    // left out, so this sequence does not compete with the drag.
    pickUpSequence = Tweens::Sequence()
                         .Append(Tweens::Rotate(item, Quaternion(), pickUpTweenDuration))
                         .Join(Tweens::Scale(item, 1.0f, pickUpTweenDuration));
    pickUpTweenEase.ApplyTo(pickUpSequence);
}

// The slot does not know the tray's bounds, so it passes the drop on to its container, which
// decides whether the item returns.
void AvatarItemSlot::OnDropped() {
    DecorationDroppedEvent.Dispatch(this, decorationObject);
}

void AvatarItemSlot::OnConnected() {
    // A connection in front of the limit was made on the avatar's side and stays. At z -1.0 the
    // item is kept; at -1.5, or at exactly -1.2, it goes back to its slot.
    if (decorationObject->Owner()->Position().z > TRAY_Z) return;
    // Has to come first, because `MoveItemToTray()` does nothing for an attached item.
    decorationObject->DisconnectFromParent();
    MoveItemToTray(true);
}

void AvatarItemSlot::OnLockedInteract() {
    if (const auto game = ServiceLocator::GetInstance<IAvatarCreationGame>())
        game->DispatchOnShowPromptEvent(PromptId::PromptIds_AvatarCreation::LockedItem());
}

// A grabbed item no longer hangs under the slot and can outlive it, so neither tweens nor
// subscriptions may be left tied to the two.
void AvatarItemSlot::OnDestroy() {
    returnSequence.Kill();
    pickUpSequence.Kill();
    decorationGrabbed.Reset();
    decorationLockedInteract.Reset();
    decorationDrop.Reset();
    decorationConnected.Reset();
}

// A page of the tray

void AvatarItemGroupContainer::Reflect(TypeBuilder<AvatarItemGroupContainer>& type) {
    type.Base<Component>().Field("spawnPoints", &AvatarItemGroupContainer::spawnPoints).Required();
}

void AvatarItemGroupContainer::SpawnAvatarItemGroup(const Ref<AvatarItemGroupConfig>& group) {
    // The first call copies the slots and shuffles the copy, leaving `spawnPoints` in its
    // configured order. A further call fills what the earlier ones left over.
    if (!unusedSpawnPoints) {
        unusedSpawnPoints = spawnPoints;
        Random::Shared().Shuffle(*unusedSpawnPoints);
    }
    // A copy, because shuffling the config's own list would change it for everyone who reads it.
    std::vector<Ref<AvatarItemConfig>> items = group->AvatarItemConfigs();
    if (group->ShuffleContent()) Random::Shared().Shuffle(items);
    for (const Ref<AvatarItemConfig>& item : items) {
        // With 6 slots and 8 items, the last 2 are each logged and skipped. If the group shuffles
        // its content, chance decides which 2 those are.
        if (unusedSpawnPoints->empty()) {
            Log::Error("Avatar Item {} could not spawn and will be skipped because there was no free spawn point. "
                       "Please configure no more than {} avatar items per group.",
                       item->Name(), spawnPoints.size());
            continue;
        }
        const Ref<AvatarItemSlot> slot = unusedSpawnPoints->front();
        if (!slot->TrySpawnAvatarItem(item)) continue;
        slot->DecorationDroppedEvent.Subscribe({this, &AvatarItemGroupContainer::OnDecorationDropped});
        // A slot leaves the list only after it was filled, so those that remain after the loop are
        // the empty ones.
        unusedSpawnPoints->erase(unusedSpawnPoints->begin());
    }
    for (const Ref<AvatarItemSlot>& slot : *unusedSpawnPoints) slot->ShowEmpty();
}

void AvatarItemGroupContainer::OnDecorationDropped(Ref<AvatarItemSlot> slot, Ref<DecorationObject> item) {
    // An item dropped outside the bounds stays where it was let go.
    if (returnToTrayBounds.Contains(item->Owner()->Position())) slot->MoveItemToTray(true);
}

// The tray

void AvatarItemSpawner::Reflect(TypeBuilder<AvatarItemSpawner>& type) {
    type.Base<Component>().Field("containerPrefab", &AvatarItemSpawner::containerPrefab).Required();
    type.Field("containerParent", &AvatarItemSpawner::containerParent).Required();
    type.Field("returnToBoundsCollider", &AvatarItemSpawner::returnToBoundsCollider).Required();
}

// Needs a context whose page spacing is set already; the selection handler does that in its own
// `Initialize()`.
void AvatarItemSpawner::Spawn(const std::vector<Ref<AvatarItemGroupConfig>>& groups) {
    std::vector<Ref<AvatarItemGroupConfig>> shuffled = groups;
    Random::Shared().Shuffle(shuffled);
    for (const Ref<AvatarItemGroupConfig>& group : shuffled) {
        // The number of pages so far is the index of the new one. With a spacing of 5 the pages
        // stand at 0, 5 and 10 along the spawner's right, and a second call would continue at the
        // next free place.
        const Vector3 position =
            Owner()->Position() + Owner()->Right() * (context->OffsetPerItem() * float(containers.size()));
        const Ref<AvatarItemGroupContainer> container = Instantiate(containerPrefab, containerParent);
        container->Owner()->SetPose(position, Quaternion());
        containers.push_back(container);
        container->SpawnAvatarItemGroup(group);
        // Taken once, in world space, because the container compares it with an item's world
        // position.
        container->SetReturnBounds(returnToBoundsCollider->WorldBounds());
    }
    // Sent after the loop, so listeners get the final number of pages and not each step towards
    // it.
    context->DispatchItemCountUpdated(int(containers.size()));
}

void AvatarItemSpawner::DisableItemsNotAttachedTo(const Ref<DecorationObject>& root) {
    // Collected once for all slots. An item attached deeper than this search goes is not in the
    // list and is treated as not attached.
    const std::vector<Ref<PlacementObject>> onAvatar = root->GetChildrenRecursive(ATTACHMENT_DEPTH);
    for (const Ref<AvatarItemGroupContainer>& container : containers) {
        for (const Ref<AvatarItemSlot>& slot : container->SpawnPoints()) {
            const Ref<DecorationObject>& item = slot->Item();
            if (!item) continue;
            const bool attached = std::ranges::find(onAvatar, Ref<PlacementObject>(item)) != onAvatar.end();
            // Also hides an item that was dropped beside the tray, which neither rests in its slot
            // nor hangs on the figure.
            if (slot->IsItemResting() || !attached) item->Owner()->SetActive(false);
        }
    }
}

void DecorationContainerSelectionHandler::Reflect(TypeBuilder<DecorationContainerSelectionHandler>& type) {
    using Self = DecorationContainerSelectionHandler;
    type.Base<Component>().Field("transformToMoveForSelection", &Self::transformToMoveForSelection).Required();
    type.Field("offsetPerItem", &Self::offsetPerItem).Field("smoothTime", &Self::smoothTime);
    type.Field("maxSpeed", &Self::maxSpeed).Field("traySlideSound", &Self::traySlideSound);
}

void DecorationContainerSelectionHandler::Initialize(std::shared_ptr<CreateAvatarContext> givenContext) {
    // Ends the subscription to an earlier context before that context is replaced, so a repeated
    // call does not leave the old one playing the slide sound.
    selectedIndexChanged.Reset();
    context = std::move(givenContext);
    // Passes the spacing to the spawner through the context, so that the pages lie exactly as far
    // apart as the tray slides.
    context->SetOffsetPerItem(offsetPerItem);
    selectedIndexChanged = context->SelectedIndexChanged +=
        {this, &DecorationContainerSelectionHandler::OnSelectedIndexChanged};
}

void DecorationContainerSelectionHandler::OnUpdate() {
    if (!context || Time::Delta() <= 0) return;
    Vector3 position = transformToMoveForSelection->Position();
    // The tray moves against the page order: with a spacing of 5, page 2 stands 10 to the right,
    // so the tray goes to x = -10 to bring it to the middle.
    const float target = -offsetPerItem * float(context->SelectedIndex());
    // `velocity` is kept between frames, so a page change during a slide bends the motion smoothly
    // instead of restarting it. Only x changes.
    position.x = SmoothDamp(position.x, target, velocity, smoothTime, maxSpeed, Time::Delta());
    transformToMoveForSelection->SetPosition(position);
}

void DecorationContainerSelectionHandler::OnDestroy() {
    selectedIndexChanged.Reset();
}

// The game

void AvatarCreationGame::Reflect(TypeBuilder<AvatarCreationGame>& type) {
    using Self = AvatarCreationGame;
    type.Base<Component>().Field("placementController", &Self::placementController).Required();
    type.Field("avatarBaseSpawnPoint", &Self::avatarBaseSpawnPoint).Required();
    type.Field("timerWarning", &Self::timerWarning).Field("duration", &Self::duration);
    type.Field("promptsRoot", &Self::promptsRoot);
    type.Field("avatarItemGroupConfigs", &Self::avatarItemGroupConfigs);
}

void AvatarCreationGame::OnCreate() {
    // The slots find the game through this registration when they show or hide prompts.
    ServiceLocator::RegisterInstance<IAvatarCreationGame>(this);
    gameTimer->Initialize(duration, duration);
    finished = gameTimer->Finished += {this, &AvatarCreationGame::StopGame};
    avatarItemSpawner = GetComponentInChildren<IAvatarItemSpawner>(Inactive::Include);
    selectionHandler = GetComponentInChildren<IDecorationContainerSelectionHandler>(Inactive::Include);
    // Nothing can be placed until `StartGame()` turns this on again.
    placementController->SetEnabled(false);
}

void AvatarCreationGame::OnDestroy() {
    ServiceLocator::RemoveInstance<IAvatarCreationGame>(this);
    // Unsubscribes before the timer stops, so nothing it may report while stopping can reach
    // `StopGame()` on an object that is going away.
    finished.Reset();
    gameTimer->Stop();
}

Ref<AvatarItemSpawner> AvatarCreationGame::Spawner() const {
    return avatarItemSpawner.As<AvatarItemSpawner>();
}

void AvatarCreationGame::StartGame(std::shared_ptr<CreateAvatarContext> givenContext) {
    context = std::move(givenContext);
    placementController->SetEnabled(true);
    // Must run before the spawner, which reads the page spacing that this call stores in the
    // context.
    selectionHandler->Initialize(context);
    avatarItemSpawner->Initialize(context);
    avatarItemSpawner->Spawn(avatarItemGroupConfigs);

    avatarDecorationObject = context->SelectedAvatarBase()->GetDecorationConfig()->CreateInstance();
    avatarDecorationObject->Owner()->SetParent(avatarBaseSpawnPoint);
    // Clears the local pose, so that the figure stands exactly at its spawn point.
    ResetLocal(avatarDecorationObject->Owner());

    // Set before the timer starts, because `StopGame()` ignores any call while this is false.
    isRunning = true;
    gameTimer->Start();
    // Stored before the dispatch below, so that whoever reacts to the start finds the timer in the
    // context. The raw pointer does not keep the timer alive; this game owns it.
    context->gameTimerContext = std::make_shared<GameTimerContext>(timerWarning, gameTimer.get());
    context->DispatchStartTimer();

    // The prompt shown below is looked up by its id, so its registrar has to have registered
    // first, even when it sits on an inactive object.
    if (promptsRoot) {
        for (const auto& registrar : promptsRoot->GetComponentsInChildren<FeedbackRegistrar>(Inactive::Include))
            registrar->ForceRegister();
    }
    DispatchOnShowPromptEvent(PromptId::PromptIds_AvatarCreation::DragToDecorate());
}

void AvatarCreationGame::StopGame() {
    // The timer and the slide may both end the game; the picture is taken once.
    if (!std::exchange(isRunning, false)) return;
    // A game stopped during a pause must not leave `Resume()` able to start the timer again.
    isPaused = false;
    placementController->SetEnabled(false);
    gameTimer->Stop();
    DispatchOnHidePromptEvent();
    context->DispatchTimerStopped();
    // Done before the picture is requested, so that leftover items are already hidden when it is
    // taken.
    avatarItemSpawner->DisableItemsNotAttachedTo(avatarDecorationObject);

    const Ref<DynamicDPI> scaler = DynamicDPI::Instance();
    // Comes before the request, so that the scaling is already fixed when the picture's size
    // matters; without a scaler the picture is taken all the same.
    if (scaler) scaler->TemporarilyFixScalingForSnapshots();
    auto picture = Svc::Snapshot()->SnapshotGameObjectAsync(avatarDecorationObject->Owner(),
                                                            SnapshotConfiguration::AvatarCreation());
    // Whether or not it works, and even if this scene goes first.
    if (scaler) picture = picture.Finally({scaler, &DynamicDPI::RestoreScalingAfterSnapshots});
    picture.Then({this, &AvatarCreationGame::OnSnapshotTaken}).Catch({this, &AvatarCreationGame::OnSnapshotFailed});
}

void AvatarCreationGame::OnSnapshotTaken(Ref<Texture> picture) {
    context->DispatchAvatarCreated(picture);
}

void AvatarCreationGame::OnSnapshotFailed(std::exception_ptr error) {
    Log::Error("The avatar could not be photographed, and shows its undecorated figure: {}", MessageOf(error));
    // The failure is only logged. Whoever waits for the avatar still gets a picture through the
    // same event as on success.
    context->DispatchAvatarCreated(FallbackPicture());
}

Ref<Texture> AvatarCreationGame::FallbackPicture() const {
    // Without any picture the player's row would wait for one for ever.
    const Ref<Sprite> preview = context->SelectedAvatarBase() ? context->SelectedAvatarBase()->DisplayImage() : nullptr;
    const Image image = preview ? preview->ToImage() : Image();
    // An empty image also stands for a missing figure or preview, so all three cases end in the
    // plain grey texture.
    if (image.Width() == 0 || image.Height() == 0) return Texture::Grey();
    const Ref<Texture> picture = MakeAsset<Texture>(image);
    picture->SetAssetName("Avatar Fallback");
    return picture;
}

void AvatarCreationGame::Pause() {
    // Sets the flag only when it really stops a running timer. Before the start and after the end
    // it does nothing, and so a following `Resume()` does nothing either.
    if (isPaused || !gameTimer->IsRunning()) return;
    gameTimer->Stop();
    isPaused = true;
}

void AvatarCreationGame::Resume() {
    if (!isPaused) return;
    gameTimer->Resume();
    isPaused = false;
}

// An id that is not registered, or a null one, is logged and changes nothing: a prompt already on
// show stays the current one.
void AvatarCreationGame::DispatchOnShowPromptEvent(const Ref<PromptId>& promptId) {
    const auto reference = GameFeedbackRegistry<GamePromptReference>::TryGetById(promptId);
    if (!reference) {
        Log::Error("Could not show prompt for {} because its not registered.", promptId ? promptId->FullName() : "");
        return;
    }
    DispatchOnShowPromptEvent(reference->Prompt());
}

void AvatarCreationGame::DispatchOnShowPromptEvent(std::shared_ptr<GamePrompt> prompt) {
    // Stored before the event, so that a listener asking for the current prompt gets the new one.
    // It must be a copy, since the next line moves `prompt` away.
    currentlyShowingPrompt = prompt;
    OnShowPromptEvent.Dispatch(std::move(prompt));
}

void AvatarCreationGame::DispatchOnHidePromptEvent() {
    currentlyShowingPrompt = nullptr;
    OnHidePromptEvent.Dispatch();
}

// Looks up gestures as prompts are looked up, but in their own registry.
void AvatarCreationGame::DispatchOnShowGestureEvent(const Ref<GestureId>& gestureId) {
    const auto reference = GameFeedbackRegistry<HandGestureReference>::TryGetById(gestureId);
    if (!reference) {
        Log::Error("Could not show prompt for {} because its not registered.", gestureId ? gestureId->FullName() : "");
        return;
    }
    DispatchOnShowGestureEvent(reference->Gesture());
}

// Unlike a prompt, a gesture is not remembered: whoever subscribes after this event cannot ask the
// game for it.
void AvatarCreationGame::DispatchOnShowGestureEvent(std::shared_ptr<HandGesture> gesture) {
    OnShowGestureEvent.Dispatch(std::move(gesture));
}

}
