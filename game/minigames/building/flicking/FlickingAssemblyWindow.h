/*
 * Holds the state that the flicking game shares with its window, and the window that displays it.
 * The shared object doubles as the clipboard's item: it answers the clipboard's questions about
 * model, pose and rotation from its own fields. Setters store a value, and events tell the window
 * when to read it again. The window owns the clipboard context and lends the shared object a plain
 * reference to it.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "game/hud/clipboard/ClipboardContext.h"
#include "game/ui/buttons/SlideButtonContext.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Project {

class ClipboardVisualizer;
class SlideButton;
struct FlickingAssemblyStepConfig;

/// What the flicking game and its window share. It is also the clipboard's one item: the round's example, which turns
/// with the table.
class FlickingAssemblyUIContext final : public Object, public IClipboardRotatableGameObject {
public:
    FlickingAssemblyUIContext(Ref<SceneObject> referenceModel,
                              Held<IClipboardBehaviourContext> clipboardBehaviourContext)
        : referenceModel(std::move(referenceModel)), clipboardBehaviourContext(std::move(clipboardBehaviourContext)) {}

    void SetReferenceModel(const FlickingAssemblyStepConfig& step);
    void SetSlideToComplete(bool complete);
    // Stores the angles without raising anything; the clipboard is redrawn when
    // UpdateRotationEvent is dispatched, so the angles have to be set before that.
    void SetExampleRotation(Vector3 eulerAngles) { exampleRotation = eulerAngles; }
    bool SlideToCompleteMiniGame() const { return slideToCompleteMiniGame; }
    const Held<IClipboardBehaviourContext>& ClipboardBehaviourContext() const { return clipboardBehaviourContext; }

    Vector3 GetOffsetRotation() const override { return exampleRotation; }
    // Without an override this gives the angles of a default-constructed transform. The turning of
    // the example is kept apart, in GetOffsetRotation.
    Vector3 GetBaseRotation() const override {
        return referenceTransformOverride.value_or(SerializedTransform()).eulerAngles;
    }
    Ref<SceneObject> GetVisualGameObject() const override { return referenceModel; }
    std::optional<SerializedTransform> GetTransformOverride() const override { return referenceTransformOverride; }
    Ref<Sprite> GetVisualSprite() const override { return nullptr; }
    Color GetColor() const override { return Color::White; }

    SlideButtonContext slideButtonContext;
    // The window sets these while it is shown.
    Ref<IClipboardContext> clipboardContext;
    Ref<IClipboardRefresh> clipboardRefresh;
    Ref<IClipboardAnimation> clipboardAnimation;
    SafeEvent<> FlickingAssemblyFinishedEvent, ReferenceModelChangedEvent, UpdateRotationEvent;

private:
    Ref<SceneObject> referenceModel;
    Held<IClipboardBehaviourContext> clipboardBehaviourContext;
    // Empty when the step does not override the pose of its reference model.
    std::optional<SerializedTransform> referenceTransformOverride;
    Vector3 exampleRotation;
    // Picks between the "complete" and the "continue" label; until it is set, the button reads
    // "complete".
    bool slideToCompleteMiniGame = true;
};

class FlickingAssemblyMiniGameWindow final : public WindowLoadableWithContext<FlickingAssemblyUIContext>,
                                             public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<FlickingAssemblyMiniGameWindow>& type);

private:
    using Self = FlickingAssemblyMiniGameWindow;

    void OnWindowShow() override;
    void OnWindowHide() override;
    void OnReferenceModelChanged();
    void Redisplay();
    void OnFinished();
    void RefreshSlideText();

    Ref<ClipboardVisualizer> clipboardVisualizer;
    Ref<SlideButton> slideButton;
    // Owned here and replaced for each reference model; the shared object's pointer to it is
    // cleared on hide.
    std::unique_ptr<ClipboardContext> clipboardContext;
    // These four are assigned in OnWindowShow and reset in OnWindowHide, so a hidden window does
    // not react to the shared object's events.
    Subscription referenceModelChanged;
    Subscription updateRotation;
    Subscription flickingAssemblyFinished;
    Subscription textOutdated;
};

}
