#pragma once

#include "engine/ui/events/PointerEvents.h"
#include "engine/ui/graphics/Graphic.h"
#include "game/narrative/DialogueConfig.h"
#include "presentation/animation/CustomEase.h"

namespace Corvane::Engine {
class Sprite;
}

namespace Corvane::Project {

/// Marks the object that a controller activates for steps with this blocker.
class NarrativeInputBlockerBehaviour final : public Component {
public:
    static void Reflect(TypeBuilder<NarrativeInputBlockerBehaviour>& type);

    Ref<InputBlockerID> inputBlockerID;
};

/// The same for an overlay.
class NarrativeOverlayBehaviour final : public Component {
public:
    static void Reflect(TypeBuilder<NarrativeOverlayBehaviour>& type);

    Ref<OverlayID> overlayID;
};

/// Covers its rectangle except for a hole around `target`, both for the eye and for touches. A target that can't be
/// used makes it let every touch through, so that a tutorial never traps the player. A touch that it stops nudges the
/// pointer's arrow.
class Spotlight final : public Graphic, public IPointerDownHandler {
public:
    static void Reflect(TypeBuilder<Spotlight>& type);

    void BuildMesh(UiMesh& mesh, const Rect& rect) override;
    bool IsHit(Vector2 screenPosition) const override;
    void OnPointerDown(const PointerEventData& event) override;
    Ref<RectTransform> Target() const { return target; }

private:
    void OnLateUpdate() override;
    Rect Hole() const;

    Ref<RectTransform> target;
    /// A square that is clear in the middle; its quarters round off the hole's corners.
    Ref<Sprite> rim;
    /// A child that is kept at this fraction of the hole: at the middle of its top unless said otherwise.
    Ref<SceneObject> pointer;
    Vector2 pointerAnchor{0.5f, 1};
};

/// Bobs for as long as it is enabled.
class PointArrowUI final : public Component {
public:
    static void Reflect(TypeBuilder<PointArrowUI>& type);
    /// Jumps once, harder, and then bobs again: the answer to a touch beside what it points at.
    void Nudge();

private:
    /// Local, because the canvas may be resized and the arrow's parent moved.
    void OnCreate() override { startPosition = Owner()->LocalPosition(); }
    void OnEnable() override;
    void OnDisable() override;

    float duration = 1;
    int vibration = 10;
    float elasticity = 1;
    CustomEase ease;
    Vector3 punch{1, 1, 1}, scale{0, 1.1f, 0};
    Vector3 startPosition;
};

}
