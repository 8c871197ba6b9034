/*
 * Holds the state shared by the moulding game and its window, and declares the window that
 * displays it. The game writes a step's goal or a new rotation into ModelingUiContext and
 * dispatches an event; the window, subscribed while shown, updates the clipboard. In the other
 * direction the window fills in the clipboard handles so that the game can reach what is on
 * screen.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "game/hud/clipboard/ClipboardContext.h"
#include "game/minigames/shaping/modelling/ModelingConfig.h"
#include "game/ui/buttons/SlideButtonContext.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Project {

class ClipboardVisualizer;
class SlideButton;

/// What the modelling game and its window share: the slider's state and the goal of the current step. It is also the
/// clipboard's one item, a model that turns with the turntable.
class ModelingUiContext final : public Object, public IClipboardRotatableGameObject {
public:
    explicit ModelingUiContext(Held<IClipboardBehaviourContext> behaviour)
        : clipboardBehaviourContext(std::move(behaviour)) {}

    /// Shows the step's text or its model.
    void InitializeStep(const ModelingStepConfiguration& step, bool useTextReference);
    void SetReferenceText(const ModelingStepConfiguration& step);
    void SetReferenceModel(const ModelingStepConfiguration& step);
    // Just stores the angles. Call DispatchUpdateRotationEvent afterwards to have the clipboard
    // redrawn with them.
    void SetExampleRotation(Vector3 eulerAngles) { exampleRotation = eulerAngles; }
    void DispatchStepFinishedEvent() { StepFinishedEvent.Dispatch(); }
    void DispatchUpdateRotationEvent() { UpdateRotationEvent.Dispatch(); }

    // There is no sprite, since this item is drawn from the scene object below. That one is null
    // too when the step has no valid template.
    Ref<Sprite> GetVisualSprite() const override { return nullptr; }
    Color GetColor() const override { return Color::White; }
    Ref<SceneObject> GetVisualGameObject() const override { return referenceModel; }
    std::optional<SerializedTransform> GetTransformOverride() const override { return referenceTransformOverride; }
    Vector3 GetOffsetRotation() const override { return exampleRotation; }
    // With an override of (0, 90, 0) this gives (0, 90, 0); without one it gives zero angles. The
    // turntable's rotation is reported apart from it, by GetOffsetRotation.
    Vector3 GetBaseRotation() const override {
        return referenceTransformOverride ? referenceTransformOverride->eulerAngles : Vector3();
    }

    const Held<IClipboardBehaviourContext>& ClipboardBehaviourContext() const { return clipboardBehaviourContext; }
    const Ref<SceneObject>& ReferenceModel() const { return referenceModel; }

    // The window binds its slide button to the address of this member, so the context must outlive
    // that binding.
    SlideButtonContext slideButtonContext;
    /// The window sets these whenever it makes a new clipboard.
    Ref<IClipboardContext> clipboardContext;
    // Both handles point to the window's clipboard visualizer and are set each time the window is
    // shown.
    Ref<IClipboardRefresh> clipboardRefresh;
    Ref<IClipboardAnimation> clipboardAnimation;

    // None of these carries data: handlers read the context instead, so its fields must be set
    // before the dispatch.
    SafeEvent<> StepFinishedEvent, ReferenceModelChangedEvent, UpdateRotationEvent;
    /// The term key.
    SafeEvent<std::string> ReferenceTextChangedEvent;

private:
    Held<IClipboardBehaviourContext> clipboardBehaviourContext;
    Ref<SceneObject> referenceModel;
    Vector3 exampleRotation;
    // Empty when the step does not override the transform, which differs from an override that
    // happens to be zero.
    std::optional<SerializedTransform> referenceTransformOverride;
};

class ModelingMiniGameWindow final : public WindowLoadableWithContext<ModelingUiContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<ModelingMiniGameWindow>& type);

private:
    void OnWindowShow() override;
    void OnWindowHide() override;

    void ShowClipboard(std::shared_ptr<ClipboardContext> clipboard);
    void OnReferenceModelChanged();
    void OnReferenceTextChanged(std::string term);
    void OnUpdateRotation();
    void OnStepFinished();

    Ref<ClipboardVisualizer> clipboardVisualizer;
    Ref<SlideButton> slideButton;
    // Owns the clipboard on display, while the context and the visualizer receive plain pointers
    // to it. It outlasts hiding, so the next showing can use it again.
    std::shared_ptr<ClipboardContext> clipboardContext;
    // These four are taken in OnWindowShow and reset in OnWindowHide, so a new event needs a line
    // in both.
    Subscription referenceModelChanged;
    Subscription referenceTextChanged;
    Subscription updateRotation;
    Subscription stepFinished;
};

}
