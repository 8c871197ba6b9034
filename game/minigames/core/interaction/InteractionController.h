#pragma once

#include "framework/core/events/SafeEvent.h"
#include "game/minigames/core/references/Identifiable.h"

namespace Corvane::Project {

class InteractionController;

/// Only colliders on this layer can be picked.
inline constexpr int InteractiveLayer = 3;

/// Something the player can grab, by a collider on its object or below. Positions are screen pixels.
class InteractiveObject : public IdentifiableObject {
public:
    static void Reflect(TypeBuilder<InteractiveObject>& type);

    /// What it says of itself; the controller doesn't ask.
    virtual bool IsInteractable() const = 0;
    virtual void OnObjectGrabbed(Ref<InteractionController> controller, Vector2 mousePosition) {}
    virtual void OnObjectReleased(Ref<InteractionController> controller, Vector2 mousePosition) {}
    /// In every frame while the finger is down.
    virtual void OnObjectMoved(Ref<InteractionController> controller, Vector2 mousePosition) {}
};

class IInteractionBlocker {
public:
    virtual ~IInteractionBlocker() = default;
    virtual bool BlockInteractions() const = 0;
};

/// Ends the press, and lets no new one begin, for as long as it blocks.
class InteractionBlocker : public Component, public IInteractionBlocker {};

/// Turns one finger into grabs, moves and releases of the `InteractiveObject` under it. A press picks in its first
/// frame only. Pausing ends it as lifting the finger does.
class InteractionController : public Component {
public:
    enum class SelectionBehavior {
        /// A selection lasts until the next press.
        SelectAndUnselect,
        /// It lasts while the press does.
        DragOnly,
    };

    static void Reflect(TypeBuilder<InteractionController>& type);

    /// Drops what the player holds, where the finger last was.
    void ForceDeselectCurrentObject() { DeselectCurrentObject(previousTouchPosition); }
    /// Forgets it without telling anyone.
    void ForceDeselectCurrentObjectWithoutCallback() { currentlySelectedObject = nullptr; }

    /// After the grab.
    SafeEvent<Ref<InteractiveObject>> OnObjectSelectedEvent;
    /// After the release. The object may be gone.
    SafeEvent<Ref<InteractiveObject>> OnObjectDeselectedEvent;

protected:
    void OnUpdate() override;
    void OnDisable() override { isHoldingCursor = false; }

    // `object` is the one whose collider was hit.
    virtual bool CanSelectGameObject(Ref<SceneObject> object);
    virtual void OnSelectObject(Vector2 position, Ref<SceneObject> object);
    virtual void OnDeselectObject(Vector2 position, Ref<SceneObject> object);
    virtual void OnSelectedObjectDrag(Vector2 position, Ref<SceneObject> object);
    virtual void OnObjectReleased(Ref<InteractiveObject> interactiveObject, Vector2 position);

    void TrySelectObject(Vector2 touchPosition);
    void DeselectCurrentObject(Vector2 touchPosition);

    Ref<InteractiveObject> currentlySelectedInteractive;
    Ref<SceneObject> currentlySelectedObject;

private:
    /// Where the finger that is followed is; nothing once it has lifted.
    std::optional<Vector2> UpdateScreenInput();

    /// What lies on these hides the interactive objects behind it.
    LayerMask blockingLayers;
    SelectionBehavior selectionBehavior = SelectionBehavior::SelectAndUnselect;
    bool isBlockedByUI = true;
    std::vector<Ref<InteractionBlocker>> interactionBlockers;

    bool isHoldingCursor = false;
    int currentTouchIndex = 0;
    Vector2 previousTouchPosition;
};

}
