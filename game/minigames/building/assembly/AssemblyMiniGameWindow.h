/*
 * Holds the state that the assembly game and its window share, and the window that binds it to
 * widgets. The context answers the clipboard's questions about what to draw from its reference
 * model, an optional transform and a rotation that can change. The window fills in the clipboard
 * handles when it is shown, so they are unset before that.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "game/hud/clipboard/ClipboardContext.h"
#include "game/ui/buttons/SlideButtonContext.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Project {

class ClipboardVisualizer;
class SlideButton;

/// What the assembly game and its window share. It is also the clipboard's one item: an example that turns with the
/// cake.
class AssemblyUIContext final : public Object, public IClipboardRotatableGameObject {
public:
    AssemblyUIContext(Ref<SceneObject> referenceModel, std::optional<SerializedTransform> referenceTransformOverride,
                      Held<IClipboardBehaviourContext> clipboardBehaviourContext)
        : clipboardContext(std::move(clipboardBehaviourContext)), referenceModel(std::move(referenceModel)),
          referenceTransformOverride(referenceTransformOverride) {}

    void SetExampleRotation(Vector3 eulerAngles) { exampleRotation = eulerAngles; }

    // Null because the item is drawn from the reference model instead.
    Ref<Sprite> GetVisualSprite() const override { return nullptr; }
    Color GetColor() const override { return Color::White; }
    Ref<SceneObject> GetVisualGameObject() const override { return referenceModel; }
    std::optional<SerializedTransform> GetTransformOverride() const override { return referenceTransformOverride; }
    Vector3 GetOffsetRotation() const override { return exampleRotation; }
    // Without an override, the angles come from a default-constructed transform.
    Vector3 GetBaseRotation() const override {
        return referenceTransformOverride.value_or(SerializedTransform()).eulerAngles;
    }

    ClipboardContext clipboardContext;
    SlideButtonContext slideButtonContext;
    // The window sets these.
    Ref<IClipboardRefresh> clipboardRefresh;
    Ref<IClipboardAnimation> clipboardAnimation;
    // SetExampleRotation just stores the angles. The clipboard redraws when this event is raised,
    // so raise it after the new rotation is set.
    SafeEvent<> UpdateRotationEvent;

private:
    Ref<SceneObject> referenceModel;
    std::optional<SerializedTransform> referenceTransformOverride;
    Vector3 exampleRotation;
};

class AssemblyMiniGameWindow final : public WindowLoadableWithContext<AssemblyUIContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<AssemblyMiniGameWindow>& type);

private:
    void OnWindowShow() override;
    void OnWindowHide() override;
    void Redisplay();

    Ref<ClipboardVisualizer> clipboardVisualizer;
    Ref<SlideButton> slideButton;
    // Kept as a member so that hiding the window can drop the handler added on show.
    Subscription updateRotation;
};

}
