/*
 * Turns clipboard items into pictures, text and models inside the board's item templates.
 * Initialization does the costly or lasting work, such as setting sprites and copying models,
 * while display updates what changes during play: the amount, the tick and the rotation. Both
 * model views share ReplaceClipboardModel, which swaps the copy and either applies the item's pose
 * or fits the root to its parent.
 */
#include "game/hud/clipboard/ClipboardItemViews.h"

#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "engine/ui/graphics/Localize.h"
#include "engine/ui/graphics/UiImage.h"
#include "game/ui/text/StyledText.h"

namespace Corvane::Project {
namespace {

void ShowPicture(UiImage& image, const IClipboardItem& item) {
    image.SetSprite(item.GetVisualSprite());
    image.SetColor(item.GetColor());
    // Without a sprite the image is switched off, so no blank rectangle shows.
    image.SetEnabled(bool(image.sprite));
}

// Walks the whole hierarchy, so that nested parts of a model land on the UI layer too.
void MoveToUiLayer(const Ref<SceneObject>& object) {
    object->SetLayer(Layers::UI);
    for (const Ref<SceneObject>& child : object->Children()) MoveToUiLayer(child);
}

/// Scales and centres `root` so that what is below it stays in the parent's rectangle however it turns about y.
void FitToParent(SceneObject& root) {
    const Quaternion tilt = root.LocalRotation();
    // Measured unturned and at scale 1, so that neither the tilt nor an earlier fit affects the
    // size.
    root.SetLocalRotation({});
    root.SetLocalScale(Vector3(1));
    float radius = 0, low = Infinity, high = -Infinity;
    for (const Ref<Renderer>& renderer : root.GetComponentsInChildren<Renderer>()) {
        const Bounds bounds = renderer->WorldBounds().Transformed(root.WorldToLocal());
        // The larger distance from the root's axis on either side, since a model that is off
        // centre sweeps a wider circle as it turns.
        const Vector3 reach = glm::max(glm::abs(bounds.Min()), glm::abs(bounds.Max()));
        radius = std::max({radius, reach.x, reach.z});
        low = std::min(low, bounds.Min().y);
        high = std::max(high, bounds.Max().y);
    }
    root.SetLocalRotation(tilt);
    // No renderers, or nothing with width, leaves no size to divide by; the scale stays 1.
    if (radius <= 0) return;

    const Vector2 room = RectTransform::Of(root.Parent())->Size();
    const Vector3 up = tilt * Axis::Up;
    // Treats the model as an upright cylinder; tilting it shortens the height seen and adds the
    // depth of its round ends. Untilted in a room of 200 by 100, with radius 1 and y from 0 to 2,
    // it gets min(200 / 2, 100 / 2) = 50.
    const float scale = std::min(room.x / (2 * radius), room.y / ((high - low) * up.y + 2 * radius * std::abs(up.z)));
    root.SetLocalScale(Vector3(scale));
    // Moves the middle of the height to the parent's origin, along the tilted axis. In that
    // example the shift is -50, so the model reaches from -50 to 50.
    root.SetLocalPosition(up * (-scale * (low + high) / 2));
}

}

void ReplaceClipboardModel(Ref<SceneObject>& model, const Ref<SceneObject>& root, const IClipboardGameObject& item) {
    // Hidden first, so the old model cannot show beside the new one if its destruction is still
    // pending.
    if (model) model->SetActive(false);
    // Empties the caller's reference as well, so an item without a model leaves none behind.
    Destroy(std::exchange(model, nullptr));
    if (!item.GetVisualGameObject()) return;

    model = Instantiate(item.GetVisualGameObject(), root);
    MoveToUiLayer(model);
    if (const std::optional<SerializedTransform> pose = item.GetTransformOverride()) {
        pose->ApplyToLocalTransform(model);
    } else {
        FitToParent(*root);
    }
}

void ClipboardItemVisualizer::Reflect(TypeBuilder<ClipboardItemVisualizer>& type) {
    type.Base<Component>().Field("visual", &ClipboardItemVisualizer::visual).Required().Shorthand();
}

void ClipboardItemVisualizer::OnInitialize() {
    ShowPicture(*visual, *Data());
    if (!visual->sprite) return;
    visual->SetNativeSize();
    // A 200 by 50 picture in a 100 by 100 parent gives 0.5 and 2, so it is halved; the 1 in the
    // minimum prevents enlarging.
    const Vector2 fit = RectTransform::Of(visual->Owner()->Parent())->Size() / visual->NativeSize();
    visual->Owner()->SetLocalScale(Vector3(std::min({fit.x, fit.y, 1.0f})));
}

void ClipboardTodoItemVisualizer::Reflect(TypeBuilder<ClipboardTodoItemVisualizer>& type) {
    using Self = ClipboardTodoItemVisualizer;
    type.Base<Component>()
        .Field("todoVisual", &Self::todoVisual)
        .Required()
        .Field("amountText", &Self::amountText)
        .Required();
    type.Field("completedVisual", &Self::completedVisual).Required().Field("completedSound", &Self::completedSound);
}

void ClipboardTodoItemVisualizer::OnInitialize() {
    ShowPicture(*todoVisual, *Data());
}

void ClipboardTodoItemVisualizer::OnDisplay() {
    if (!Data()) return;
    const bool completed = Data()->IsCompleted();
    // Must run before the tick is activated below: the inactive tick is what shows that completion
    // is new, so displaying a finished item again is silent.
    if (completed && !completedVisual->ActiveSelf()) completedSound.Play(Owner());
    if (!completed) amountText->SetText(Data()->GetDisplayAmount());
    amountText->Owner()->SetActive(!completed);
    completedVisual->SetActive(completed);
}

void ClipboardTextVisualizer::Reflect(TypeBuilder<ClipboardTextVisualizer>& type) {
    type.Base<Component>().Field("localize", &ClipboardTextVisualizer::localize).Required();
    type.Field("text", &ClipboardTextVisualizer::text).Required();
}

void ClipboardTextVisualizer::OnInitialize() {
    localize->SetTerm(Data()->GetTerm());
    const Ref<RectTransform> rect = text->GetRectTransform();
    rect->fitWidth = rect->fitHeight = true;
}

void ClipboardColorMixingOutputVisualizer::Reflect(TypeBuilder<ClipboardColorMixingOutputVisualizer>& type) {
    type.Base<Component>().Field("visual", &ClipboardColorMixingOutputVisualizer::visual).Required().Shorthand();
}

void ClipboardColorMixingOutputVisualizer::OnInitialize() {
    visual->SetColor(Data()->color);
    // An item without a sprite keeps the template's own and only tints it.
    if (Data()->sprite) visual->SetSprite(Data()->sprite);
}

void ClipboardUnchangedGameObjectVisualizer::Reflect(TypeBuilder<ClipboardUnchangedGameObjectVisualizer>& type) {
    type.Base<Component>().Field("root", &ClipboardUnchangedGameObjectVisualizer::root).Required().Shorthand();
}

void ClipboardUnchangedGameObjectVisualizer::OnInitialize() {
    ReplaceClipboardModel(currentModel, root, *Data());
}

void ClipboardRotatingGameObjectVisualizer::Reflect(TypeBuilder<ClipboardRotatingGameObjectVisualizer>& type) {
    type.Base<Component>().Field("root", &ClipboardRotatingGameObjectVisualizer::root).Required().Shorthand();
}

void ClipboardRotatingGameObjectVisualizer::OnInitialize() {
    ReplaceClipboardModel(currentModel, root, *Data());
}

void ClipboardRotatingGameObjectVisualizer::OnDisplay() {
    if (!currentModel || !Data()) return;
    const std::optional<SerializedTransform> pose = Data()->GetTransformOverride();
    // Sets the whole angle rather than adding to the last one, so repeated displays do not
    // accumulate. An offset of 90 about y on a base of 30 gives 120; a pose override replaces the
    // base, not the offset.
    currentModel->SetLocalEuler(Data()->GetOffsetRotation() + (pose ? pose->eulerAngles : Data()->GetBaseRotation()));
}

}
