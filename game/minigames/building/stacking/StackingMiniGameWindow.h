/*
 * Joins the stacking game to a clipboard that shows a model to copy. The context is both the
 * window's data and the item on its own clipboard, so the visualizer can read the model and its
 * pose straight from it. Turning the model takes two calls in this order: SetExampleRotation only
 * stores the angles, and DispatchUpdateRotationEvent then makes the shown window refresh.
 */
#pragma once

#include "framework/core/events/SafeEvent.h"
#include "game/hud/clipboard/ClipboardContext.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Project {

class ClipboardVisualizer;

/// The window's context, and the model on its clipboard.
class StackingUiContext : public Object, public IClipboardRotatableGameObject {
public:
    StackingUiContext(Ref<SceneObject> referenceModel, SerializedTransform referenceTransformOverride,
                      Held<IClipboardBehaviourContext> behaviour)
        : clipboardContext(std::make_shared<ClipboardContext>(std::move(behaviour))),
          referenceModel(std::move(referenceModel)), referenceTransformOverride(referenceTransformOverride) {}

    void SetExampleRotation(Vector3 eulerAngles) { exampleRotation = eulerAngles; }
    void DispatchUpdateRotationEvent() { UpdateRotationEvent.Dispatch(); }

    // With no sprite, the model from GetVisualGameObject is the item's only visual.
    Ref<Sprite> GetVisualSprite() const override { return nullptr; }
    Color GetColor() const override { return Color::White; }
    Ref<SceneObject> GetVisualGameObject() const override { return referenceModel; }
    std::optional<SerializedTransform> GetTransformOverride() const override { return referenceTransformOverride; }
    Vector3 GetOffsetRotation() const override { return exampleRotation; }
    // The fixed part of the rotation; GetOffsetRotation carries the changing part, so turning the
    // example leaves the stored transform as it was.
    Vector3 GetBaseRotation() const override { return referenceTransformOverride.eulerAngles; }

    std::shared_ptr<ClipboardContext> clipboardContext;
    /// The window fills these two in.
    Ref<IClipboardRefresh> clipboardRefresh;
    Ref<IClipboardAnimation> clipboardAnimation;
    SafeEvent<> UpdateRotationEvent;

private:
    Ref<SceneObject> referenceModel;
    SerializedTransform referenceTransformOverride;
    Vector3 exampleRotation;
};

class StackingMiniGameWindow : public WindowWithContext<StackingUiContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<StackingMiniGameWindow>& type);

private:
    void OnWindowShow(Ref<StackingUiContext> shown) override;
    void OnWindowHide() override;
    void OnUpdateRotation();

    Ref<ClipboardVisualizer> clipboardVisualizer;
    // Held from show to hide, so that a hidden window gets no more calls to OnUpdateRotation.
    Subscription updateRotation;
};

}
