#pragma once

#include "engine/animation/tween/Tween.h"
#include "engine/core/Subscription.h"
#include "engine/core/math/Shapes.h"
#include "framework/assets/AssetReference.h"
#include "framework/core/enums/Enum.h"
#include "framework/core/time/Duration.h"
#include "game/minigames/core/lifecycle/GameTimer.h"
#include "game/minigames/core/lifecycle/IMiniGame.h"
#include "game/minigames/core/storage/SerializedTransform.h"
#include "game/multiplayer/avatar/CreateAvatarContext.h"
#include "presentation/animation/CustomEase.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class Collider;
class Renderer;
}

namespace Corvane::Project {

class DecorationObject;
class GestureId;
class ISinglePlayerReward;
class PlacementController;
class SinglePlayerRewardConfig;

/// One thing on the avatar tray. Without a reward it is always there; with one, only once the player has earned it.
class AvatarItemConfig : public EnumItem {
public:
    static void Reflect(TypeBuilder<AvatarItemConfig>& type);

    Ref<ISinglePlayerReward> SinglePlayerReward() const;
    const Ref<DecorationConfig>& GetDecorationConfig() const { return decorationConfig; }
    /// In its slot.
    const SerializedTransform& TrayPosition() const { return trayPosition; }

private:
    Ref<SinglePlayerRewardConfig> singlePlayerReward;
    Ref<DecorationConfig> decorationConfig;
    SerializedTransform trayPosition;
};

class AvatarItemConfigs : public Enum<AvatarItemConfig> {};

/// One page of the tray.
class AvatarItemGroupConfig : public EnumItem {
public:
    static void Reflect(TypeBuilder<AvatarItemGroupConfig>& type);

    bool ShuffleContent() const { return shuffleContent; }
    const std::vector<Ref<AvatarItemConfig>>& AvatarItemConfigs() const { return avatarItemConfigs; }

private:
    bool shuffleContent = false;
    std::vector<Ref<AvatarItemConfig>> avatarItemConfigs;
};

class AvatarItemGroupConfigs : public Enum<AvatarItemGroupConfig> {};

/// A figure to decorate, as the base screen lists it.
class AvatarBaseConfig : public EnumItem {
public:
    static void Reflect(TypeBuilder<AvatarBaseConfig>& type);

    Ref<Sprite> PreviewImage() const;
    const Ref<DecorationConfig>& GetDecorationConfig() const { return decorationConfig; }

private:
    AssetReferenceSprite previewImage;
    Ref<DecorationConfig> decorationConfig;
};

class AvatarBaseConfigs : public Enum<AvatarBaseConfig> {};

/// One place on the tray, which holds an item while it is not on the avatar.
class AvatarItemSlot final : public Component {
public:
    static void Reflect(TypeBuilder<AvatarItemSlot>& type);

    /// False, with an error, for a slot that holds an item already.
    bool TrySpawnAvatarItem(Ref<AvatarItemConfig> config);
    /// Nothing if it is empty, its item is attached or already rests here.
    void MoveItemToTray(bool useTween);
    void ShowEmpty();
    const Ref<DecorationObject>& Item() const { return decorationObject; }
    const Ref<AvatarItemConfig>& ItemConfig() const { return avatarItemConfig; }
    bool IsLocked() const { return isLocked; }
    /// Whether its item lies in it now.
    bool IsItemResting() const;

    /// A player let go of the item where nothing held it.
    SafeEvent<Ref<AvatarItemSlot>, Ref<DecorationObject>> DecorationDroppedEvent;

private:
    void OnDestroy() override;
    void OnGrabbed();
    void OnDropped();
    void OnConnected();
    void OnLockedInteract();

    Ref<SceneObject> spawnPoint;
    Ref<SceneObject> lockedVisuals;
    Ref<Renderer> slotVisualsRenderer;
    Ref<SceneObject> slotVisualsTransform;
    Color emptySlotVisualsColor = Color::White;
    SerializedTransform emptySlotVisualsTransformOverride;
    float returnTweenDuration = 0.4f;
    float returnJumpHeight = 0.3f;
    CustomEase returnTweenEase;
    float pickUpTweenDuration = 0.2f;
    CustomEase pickUpTweenEase;

    Ref<DecorationObject> decorationObject;
    Ref<AvatarItemConfig> avatarItemConfig;
    Tween returnSequence, pickUpSequence;
    bool isLocked = false;
    Subscription decorationGrabbed;
    Subscription decorationLockedInteract;
    Subscription decorationDrop;
    Subscription decorationConnected;
};

/// One page of the tray: its slots, filled in a random order.
class AvatarItemGroupContainer final : public Component {
public:
    static void Reflect(TypeBuilder<AvatarItemGroupContainer>& type);

    void SpawnAvatarItemGroup(const Ref<AvatarItemGroupConfig>& group);
    void SetReturnBounds(Bounds bounds) { returnToTrayBounds = bounds; }
    const std::vector<Ref<AvatarItemSlot>>& SpawnPoints() const { return spawnPoints; }

private:
    void OnDecorationDropped(Ref<AvatarItemSlot> slot, Ref<DecorationObject> item);

    std::vector<Ref<AvatarItemSlot>> spawnPoints;
    Bounds returnToTrayBounds;
    std::optional<std::vector<Ref<AvatarItemSlot>>> unusedSpawnPoints;
};

class IAvatarItemSpawner {
public:
    virtual ~IAvatarItemSpawner() = default;
    virtual void Initialize(std::shared_ptr<CreateAvatarContext> context) = 0;
    virtual void Spawn(const std::vector<Ref<AvatarItemGroupConfig>>& groups) = 0;
    /// Hides each item that is not on the avatar.
    virtual void DisableItemsNotAttachedTo(const Ref<DecorationObject>& root) = 0;
};

/// Lays the tray's pages side by side, in a random order.
class AvatarItemSpawner final : public Component, public IAvatarItemSpawner {
public:
    static void Reflect(TypeBuilder<AvatarItemSpawner>& type);

    void Initialize(std::shared_ptr<CreateAvatarContext> givenContext) override { context = std::move(givenContext); }
    void Spawn(const std::vector<Ref<AvatarItemGroupConfig>>& groups) override;
    void DisableItemsNotAttachedTo(const Ref<DecorationObject>& root) override;
    const std::vector<Ref<AvatarItemGroupContainer>>& Containers() const { return containers; }

private:
    Ref<AvatarItemGroupContainer> containerPrefab;
    Ref<SceneObject> containerParent;
    Ref<Collider> returnToBoundsCollider;

    std::vector<Ref<AvatarItemGroupContainer>> containers;
    std::shared_ptr<CreateAvatarContext> context;
};

class IDecorationContainerSelectionHandler {
public:
    virtual ~IDecorationContainerSelectionHandler() = default;
    virtual void Initialize(std::shared_ptr<CreateAvatarContext> context) = 0;
};

/// Slides the tray to the page that the screen's arrows chose.
class DecorationContainerSelectionHandler final : public Component, public IDecorationContainerSelectionHandler {
public:
    static void Reflect(TypeBuilder<DecorationContainerSelectionHandler>& type);

    void Initialize(std::shared_ptr<CreateAvatarContext> givenContext) override;

private:
    void OnUpdate() override;
    void OnDestroy() override;
    void OnSelectedIndexChanged(int index) { traySlideSound.Play(Owner()); }

    Ref<SceneObject> transformToMoveForSelection;
    float offsetPerItem = 1;
    float smoothTime = 0.15f;
    float maxSpeed = 40;
    AudioPlayableOneShot traySlideSound;

    std::shared_ptr<CreateAvatarContext> context;
    float velocity = 0;
    Subscription selectedIndexChanged;
};

/// The avatar creation scene: a timed decorating game whose end is a picture of the figure.
class AvatarCreationGame final : public Component, public IAvatarCreationGame, public IGamePromptEvents {
public:
    static void Reflect(TypeBuilder<AvatarCreationGame>& type);

    void StartGame(std::shared_ptr<CreateAvatarContext> givenContext) override;
    void StopGame() override;
    void Pause() override;
    void Resume() override;
    void DispatchOnShowPromptEvent(const Ref<PromptId>& promptId) override;
    void DispatchOnHidePromptEvent() override;
    void DispatchOnShowPromptEvent(std::shared_ptr<GamePrompt> prompt);
    void DispatchOnShowGestureEvent(const Ref<GestureId>& gestureId);
    void DispatchOnShowGestureEvent(std::shared_ptr<HandGesture> gesture);
    void DispatchOnHideGestureEvent() { OnHideGestureEvent.Dispatch(); }

    const std::shared_ptr<GamePrompt>& CurrentlyShowingPrompt() const { return currentlyShowingPrompt; }
    const Ref<DecorationObject>& AvatarDecorationObject() const { return avatarDecorationObject; }
    Ref<GameTimer> Timer() const { return gameTimer.get(); }
    Ref<AvatarItemSpawner> Spawner() const;
    bool IsRunning() const { return isRunning; }
    bool IsPaused() const { return isPaused; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnSnapshotTaken(Ref<Texture> picture);
    void OnSnapshotFailed(std::exception_ptr error);
    /// The chosen figure as the base screen shows it, for when the shot fails.
    Ref<Texture> FallbackPicture() const;

    Ref<PlacementController> placementController;
    Ref<SceneObject> avatarBaseSpawnPoint;
    Duration timerWarning = Duration::FromSeconds(10);
    float duration = 45;
    Ref<SceneObject> promptsRoot;
    std::vector<Ref<AvatarItemGroupConfig>> avatarItemGroupConfigs;

    std::shared_ptr<GameTimer> gameTimer = std::make_shared<GameTimer>();
    Ref<IAvatarItemSpawner> avatarItemSpawner;
    Ref<IDecorationContainerSelectionHandler> selectionHandler;
    std::shared_ptr<CreateAvatarContext> context;
    Ref<DecorationObject> avatarDecorationObject;
    bool isRunning = false;
    bool isPaused = false;
    std::shared_ptr<GamePrompt> currentlyShowingPrompt;
    Subscription finished;
};

}
