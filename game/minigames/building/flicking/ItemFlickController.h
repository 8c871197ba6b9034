#pragma once

#include "engine/core/Subscription.h"
#include "game/minigames/building/flicking/ItemFlick.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class BezierPoint;
class ParticleSystem;
}

namespace Corvane::Project {

class BaseDecorationSpawner;
class FlickingAssemblyBezierLineRenderer;
class ParticleSystemColorizer;

/// The fork: it fills its slots from a spawner, lets the player pull one item back to aim along an arc, and flicks it
/// when the finger lifts. Lifting the finger above the item's place on the screen puts it back.
class ItemFlickController : public Component {
public:
    enum class ControllerState { Starting, Selecting, Aiming, Flicking };

    static void Reflect(TypeBuilder<ItemFlickController>& type);

    /// Once, after the scene is set up.
    void Initialize();
    /// Starts a step. Set its spawner first.
    void ConfigureWithConfig(const ItemFlickControllerConfig& config);
    void SetSpawner(Ref<BaseDecorationSpawner> spawner) { activeSpawner = std::move(spawner); }
    void HideAllItems();
    /// For good: no batch comes after it.
    void HideAndPause();
    void ResetAnimators();
    void ReturnToPool(const Ref<DecorationObject>& decoration);
    void PlayFlickedObjectImpactSound(const Ref<DecorationObject>& decoration);
    void PlayFlickedObjectAttachSound(const Ref<DecorationObject>& decoration);
    void SetRelativeForkPosition(Vector3 relativePosition, Vector3 to);

    // From the slots.
    void OnItemSelected(Ref<ItemFlickSlot> slot, Vector2 mousePosition);
    void OnItemMoved(Vector2 mousePosition);
    void OnItemReleased();

    const std::vector<Ref<ItemFlickSlot>>& Itemslots() const { return itemslots; }
    ControllerState CurrentControllerState() const { return controllerState; }
    bool IsInCancelPosition() const { return isInCancelPosition; }
    const Ref<ItemFlickSlot>& SelectedSlot() const { return selectedItemFlickSlot; }
    const Ref<FlickingAssemblyBezierLineRenderer>& BezierLineRenderer() const { return bezierLineRenderer; }
    /// The finger's travel for a full pull, in pixels.
    float ControlRange() const { return controlRange; }

    /// The fork slots that a batch of `size` fills, in order.
    static std::vector<int> GetSlotAssignmentArray(int size);

    /// With the item's decoration, and with none when the pick is put back.
    SafeEvent<Ref<DecorationObject>> SelectedObjectEvent;
    SafeEvent<> OnObjectMoved;
    /// With the seconds since the pick.
    SafeEvent<float> FlickCancelledEvent;
    SafeEvent<Ref<DecorationObject>> FlickedObjectEvent, FlickedObjectLandedEvent;
    SafeEvent<> OnBeginPrepareItemsForLaunchEvent;
    SafeEvent<Ref<ItemFlickSlot>, Ref<DecorationObject>> OnDecorationObjectAssignedToItemSlotEvent;
    /// A batch found nothing more to give: the spawner is spent.
    SafeEvent<> SpawnerExhaustedEvent;

private:
    void OnDestroy() override;
    void UpdateCancelState(Vector2 p);
    void AdjustBezierCurve(Vector2 p);
    void AdjustCurrentItemAlignment(const ItemFlickAim::Pull& pull);
    void ToggleLineVisible(bool visible);
    void OnFlickCancelled();
    void FlickAcrossBezier();
    void OnLanded(Ref<ItemFlickObject> item);
    void OnGhostVisibilityChanged(bool visible);
    void StopAimLoop();
    void OnSpawnerEmptied() { spawnerEmptied = true; }
    Steps PrepareNextItems();
    Steps HideThenPrepareNextItems();
    std::vector<Ref<DecorationObject>> GetNextDecorationObjects();

    std::vector<Ref<ItemFlickSlot>> itemslots;
    Ref<BezierPoint> bezierTarget, bezierOrigin;
    Ref<FlickingAssemblyBezierLineRenderer> bezierLineRenderer;
    Ref<ParticleSystem> itemHitParticleEffect;
    Ref<ParticleSystemColorizer> itemHitParticleColorizer;
    float itemAppearStaggerDuration = 0.166f;
    float spawnDelay = 1.33f;
    float pullBackDistance = 0.3f;
    float itemAlignementToBezierPercentage = 0.5f;
    AudioPlayableOneShot aimStartSound;
    AudioPlayable aimLoopSound, aimGhostLoopSound;
    AudioPlayableOneShot aimFlingSound, forkAppearSound, forkDisappearSound;
    AudioPlayableOneShot flickedObjectAttachSound, flickedObjectImpactSound;

    bool pauseSpawning = false;
    float controlRange = 0;
    std::optional<ItemFlickControllerConfig> config;
    Ref<BaseDecorationSpawner> activeSpawner;
    Ref<ItemFlickSlot> selectedItemFlickSlot;
    Routine itemSpawnRoutine;
    float flickStartTime = 0;
    std::shared_ptr<AudioPlayer> aimLoopSoundPlayer, aimGhostLoopSoundPlayer;
    bool isInCancelPosition = false, spawnerEmptied = false;
    ControllerState controllerState = ControllerState::Starting;
    Subscription ghostVisibilityChanged;
    Subscription landed;
    Subscription emptiedSpawnTable;
};

}
