/*
 * Defines the context that carries data from the painting game to its window, and the window that
 * displays it. The game sets values on the context, and its events tell the window when to rebuild
 * or redraw. In return the window writes back which visualiser is in use, so the game can refresh
 * or animate the clipboard without knowing which one that is.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "framework/assets/AssetReference.h"
#include "game/hud/clipboard/ClipboardContext.h"
#include "game/ui/buttons/SlideButtonContext.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Project {

class ClipboardVisualizer;
class SlideButton;

/// What the model painting game and its window share. It is also the clipboard's one item: the reference, which turns
/// with the turntable.
class ModelPaintingUIContext final : public Object, public IClipboardRotatableGameObject {
public:
    // Members are initialised in the order of their declaration, so clipboardContext gets the
    // parameter before it is moved into clipboardBehaviourContext. Declaring that field above
    // clipboardContext would hand over an emptied parameter.
    explicit ModelPaintingUIContext(Held<IClipboardBehaviourContext> clipboardBehaviourContext)
        : clipboardContext(clipboardBehaviourContext), clipboardBehaviourContext(std::move(clipboardBehaviourContext)) {
    }

    // The text is not kept here; it reaches only those subscribed at this moment, so the window
    // must be showing.
    void SetReferenceText(const std::string& term) { ReferenceTextChangedEvent.Dispatch(term); }
    void SetReferenceModel(const AssetReferenceGameObject& reference);
    // Only stores the angles; DispatchUpdateRotationEvent must follow for the window to redraw.
    void SetExampleRotation(Vector3 eulerAngles) { exampleRotation = eulerAngles; }
    // The window reads this when it is shown and at each model or text change, so set it before
    // SetReferenceModel or SetReferenceText.
    void SetUse2DReferences(bool value) { use2DReferences = value; }
    bool Use2DReferences() const { return use2DReferences; }
    void DispatchUpdateRotationEvent() { UpdateRotationEvent.Dispatch(); }
    const Held<IClipboardBehaviourContext>& ClipboardBehaviourContext() const { return clipboardBehaviourContext; }

    Vector3 GetOffsetRotation() const override { return exampleRotation; }
    Vector3 GetBaseRotation() const override { return {}; }
    // Null until a valid reference has been set, and again after an invalid one.
    Ref<SceneObject> GetVisualGameObject() const override { return referenceModel; }
    std::optional<SerializedTransform> GetTransformOverride() const override { return SerializedTransform(); }
    Ref<Sprite> GetVisualSprite() const override { return nullptr; }
    Color GetColor() const override { return Color::White; }

    ClipboardContext clipboardContext;
    SlideButtonContext slideButtonContext;
    // The window sets these to the visualiser in use.
    Ref<IClipboardRefresh> clipboardRefresh;
    Ref<IClipboardAnimation> clipboardAnimation;

    SafeEvent<> ReferenceModelChangedEvent;
    /// With a term.
    SafeEvent<std::string> ReferenceTextChangedEvent;
    SafeEvent<> UpdateRotationEvent;

private:
    Ref<SceneObject> referenceModel;
    Vector3 exampleRotation;
    bool use2DReferences = false;
    Held<IClipboardBehaviourContext> clipboardBehaviourContext;
};

/// The slider and the clipboard, which shows the reference as a turning model, a still picture or a line of text.
class ModelPaintingMiniGameWindow final : public WindowLoadableWithContext<ModelPaintingUIContext>,
                                          public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<ModelPaintingMiniGameWindow>& type);

private:
    void OnWindowShow() override;
    std::string WrongContextMessage(const AnyObject& given) const override;
    void OnWindowHide() override;
    void Update3DOr2DReference();
    void OnReferenceModelChanged();
    void OnReferenceTextChanged(std::string term);
    void Redisplay();

    Ref<ClipboardVisualizer> clipboardVisualizer;
    Ref<ClipboardVisualizer> clipboardVisualizer2D;
    Ref<SlideButton> slideButton;
    // One of the two above, chosen anew by Update3DOr2DReference.
    Ref<ClipboardVisualizer> currentClipboardVisualizer;
    /// While it is shown.
    Ref<ModelPaintingUIContext> windowContext;
    Subscription updateRotation;
    Subscription referenceModelChanged;
    Subscription referenceTextChanged;
};

}
