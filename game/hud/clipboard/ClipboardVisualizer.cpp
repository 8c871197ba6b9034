/*
 * Shows a clipboard context as a board of items or lines of text, or hides it. Initialization asks
 * the context for its behaviour, sets the list's overrides from it and then populates the list;
 * Refresh repeats this for changed data. Apart from that, the board plays its animations and can
 * follow a scene object, moving in the late update.
 */
#include "game/hud/clipboard/ClipboardVisualizer.h"

#include "engine/animation/animator/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/Svc.h"
#include "game/hud/clipboard/ClipboardZoom.h"
#include "presentation/cameras/CremioCameraService.h"

#include <algorithm>

namespace Corvane::Project {

void ClipboardVisualizer::Reflect(TypeBuilder<ClipboardVisualizer>& type) {
    type.Base<Component>().Field("clipboardListVisualizer", &ClipboardVisualizer::clipboardListVisualizer);
    type.Field("textOverrideVisualizerPrefab", &ClipboardVisualizer::textOverrideVisualizerPrefab).Required();
    type.Field("clipboardAnimator", &ClipboardVisualizer::clipboardAnimator).Required();
    type.Field("zoomSound", &ClipboardVisualizer::zoomSound).Field("wiggleSound", &ClipboardVisualizer::wiggleSound);
}

ClipboardBehaviour ClipboardVisualizer::Behaviour() const {
    // A window may hide the board before it has given it anything.
    return Data() ? Data()->ClipboardBehaviourContext()->GetClipboardBehaviour() : ClipboardBehaviour::Default;
}

// Showing is only a request: an Invisible behaviour keeps the board off, while hiding works in any
// case.
void ClipboardVisualizer::SetVisible(bool visible) {
    Owner()->SetActive(visible && Behaviour() != ClipboardBehaviour::Invisible);
}

void ClipboardVisualizer::OnInitialize() {
    const ClipboardBehaviour behaviour = Behaviour();
    SetVisible(true);
    if (behaviour == ClipboardBehaviour::Invisible) return;
    if (behaviour != ClipboardBehaviour::Default && behaviour != ClipboardBehaviour::TextOverride)
        throw ArgumentError("{} is no clipboard behaviour", int(behaviour));

    const bool showsText = behaviour == ClipboardBehaviour::TextOverride;
    ClipboardListVisualizer& list = clipboardListVisualizer;
    // Set before Populate, which copies whichever template is in use. Without an override in the
    // context this is empty, and the list falls back on its own.
    list.OverrideVisualizer(showsText ? textOverrideVisualizerPrefab : Data()->VisualizerOverride());
    // Text is laid out by the default loop, since a populator meant for items would otherwise take
    // the lines. For items, a populator set earlier survives unless the context asks to drop it.
    if (showsText || Data()->ClearPopulatorOnInitialize()) list.ClearOverridePopulator();
    list.Populate(showsText ? TextLines()
                            : std::vector<AnyObject>(Data()->GetItems().begin(), Data()->GetItems().end()));
    // Off means the layout group is left as it is, not put back to an earlier alignment.
    if (Data()->OverrideLayoutGroupAlignment())
        list.OverrideLayoutGroupAlignment(Data()->LayoutGroupAlignmentOverride());
}

std::vector<AnyObject> ClipboardVisualizer::TextLines() const {
    std::vector<ClipboardText> texts = Data()->GetTextElements();
    // The behaviour's own text stands in when there are no lines or the first is blank. It then
    // replaces them all, including any filled lines after the first.
    if (texts.empty() || texts.front().term.empty())
        texts = {ClipboardText(Data()->ClipboardBehaviourContext()->ClipboardOverrideText())};
    std::vector<AnyObject> lines;
    // Each line gets its own shared copy, because the local vector ends with this method.
    for (const ClipboardText& text : texts) lines.emplace_back(std::make_shared<ClipboardText>(text));
    return lines;
}

void ClipboardVisualizer::Refresh() {
    // Before any data is given there is nothing to rebuild from, so an early refresh is ignored.
    if (!Data()) return;
    OnInitialize();
    Display();
}

void ClipboardVisualizer::ZoomAndWiggle() {
    clipboardAnimator->ResetTrigger("Start");
    clipboardAnimator->SetTrigger("Start");
    zoomSound.Play(Owner());
    wiggleSound.Play(Owner());
}

void ClipboardVisualizer::Wiggle() {
    clipboardAnimator->ResetTrigger("Wiggle");
    clipboardAnimator->SetTrigger("Wiggle");
    wiggleSound.Play(Owner());
}

void ClipboardVisualizer::TryZoomOut() {
    // The zoom toggle is optional; a board without one has nothing to zoom out.
    if (const Ref<ClipboardZoomToggle> toggle = GetComponent<ClipboardZoomToggle>()) toggle->TryZoomOut();
}

void ClipboardVisualizer::Follow(Ref<SceneObject> target) {
    // The camera is taken once, here; a later change of main camera needs another call to Follow.
    followFromPerspectiveOfCamera = Svc::Camera()->MainCamera()->GetCamera();
    transformToFollow = std::move(target);
}

void ClipboardVisualizer::OnLateUpdate() {
    if (!transformToFollow || !followFromPerspectiveOfCamera) return;
    // A fraction of the screen, scaled by the parent's size: 0.25 across an area 1000 wide is 250.
    const Vector2 fraction = followFromPerspectiveOfCamera->WorldToViewportPoint(transformToFollow->Position());
    const Vector2 area = RectTransform::Of(Owner()->Parent())->Size();
    Vector2 position = fraction * area;
    // A board that follows something to the edge of the screen stays whole on it.
    const float halfWidth = RectTransform::Of(clipboardAnimator->Owner())->Size().x * Owner()->LocalScale().x / 2;
    // Clamping needs its lower bound below the upper, so a board as wide as the area or wider is
    // left alone. With an area of 1000 and a half width of 150, x = 50 becomes 150 and x = 950
    // becomes 850; y is not limited.
    if (area.x > 2 * halfWidth) position.x = std::clamp(position.x, halfWidth, area.x - halfWidth);
    RectTransform::Of(Owner())->SetAnchoredPosition(position);
}

}
