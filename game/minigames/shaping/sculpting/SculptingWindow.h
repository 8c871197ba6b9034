/*
 * Defines the state and events that the sculpting game shares with its window, and the window
 * itself. The game sets references and rotations on the context, which raises events; the window
 * answers them by changing the clipboard. The context also answers the clipboard's questions about
 * its item, so the model and rotation stored here are what it reports. The slide button is bound
 * to a member of the context, which must therefore outlive the binding.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "game/hud/clipboard/ClipboardContext.h"
#include "game/ui/buttons/SlideButtonContext.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Project {

class ClipboardVisualizer;
class SlideButton;
struct SculptingStepConfig;

/// What the sculpting game and its window share. It is also the clipboard's one item: the figure to make, which turns
/// with the turntable.
class SculptingUIContext final : public Object, public IClipboardRotatableGameObject {
public:
    explicit SculptingUIContext(Held<IClipboardBehaviourContext> clipboardBehaviourContext)
        : clipboardBehaviourContext(std::move(clipboardBehaviourContext)) {}

    /// A text, or a model when the step's model can be loaded; otherwise the clipboard keeps what it shows.
    void SetReferenceForStep(const SculptingStepConfig& step);
    void SetReferenceModel(const SculptingStepConfig& step);
    void SetReferenceText(const SculptingStepConfig& step);
    // Only stores the angles; the window displays them again once DispatchUpdateRotationEvent is
    // called.
    void SetExampleRotation(Vector3 eulerAngles) { exampleRotation = eulerAngles; }
    void DispatchUpdateRotationEvent() { UpdateRotationEvent.Dispatch(); }
    void DispatchSculptingFinishedEvent() { SculptingFinishedEvent.Dispatch(); }

    const Held<IClipboardBehaviourContext>& ClipboardBehaviourContext() const { return clipboardBehaviourContext; }
    SlideButtonContext& GetSlideButtonContext() { return slideButtonContext; }

    // There is no sprite, as the item is shown through GetVisualGameObject.
    Ref<Sprite> GetVisualSprite() const override { return nullptr; }
    Color GetColor() const override { return Color::White; }
    Ref<SceneObject> GetVisualGameObject() const override { return referenceModel; }
    // A default transform rather than an empty optional, so an override is present.
    std::optional<SerializedTransform> GetTransformOverride() const override { return SerializedTransform(); }
    Vector3 GetOffsetRotation() const override { return exampleRotation; }
    Vector3 GetBaseRotation() const override { return Vector3(0); }

    // The window sets these while it is shown.
    std::shared_ptr<ClipboardContext> clipboardContext;
    Ref<IClipboardRefresh> clipboardRefresh;
    Ref<IClipboardAnimation> clipboardAnimation;

    SafeEvent<> SculptingFinishedEvent;
    SafeEvent<> ReferenceModelChangedEvent;
    /// With a term.
    SafeEvent<std::string> ReferenceTextChangedEvent;
    SafeEvent<> UpdateRotationEvent;

private:
    // Keeps the last model that was valid. A text step does not clear it.
    Ref<SceneObject> referenceModel;
    Vector3 exampleRotation{0};
    Held<IClipboardBehaviourContext> clipboardBehaviourContext;
    // Held by value; the window gives its address to the slide button.
    SlideButtonContext slideButtonContext;
};

class SculptingMiniGameWindow final : public WindowLoadableWithContext<SculptingUIContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<SculptingMiniGameWindow>& type);

private:
    void OnWindowShow() override;
    void OnWindowHide() override;
    void OnReferenceModelChanged();
    void OnReferenceTextChanged(std::string term);
    void OnSculptingFinished();
    void Redisplay();

    Ref<ClipboardVisualizer> clipboardVisualizer;
    Ref<SlideButton> slideButton;
    // One subscription for each context event, kept so that hiding the window can end them with
    // Reset.
    Subscription referenceModelChanged;
    Subscription referenceTextChanged;
    Subscription sculptingFinished;
    Subscription updateRotation;
};

}
