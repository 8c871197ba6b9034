/*
 * Places the content by its anchored position, from drag and wheel events and from a late update
 * that carries on a fling or springs back. Limits gives the range of positions that leaves no gap,
 * and WithinLimits clamps to it. While dragStart is set, the late update only measures speed;
 * afterwards it moves the content with that speed.
 */
#include "engine/ui/controls/ScrollView.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/canvas/Canvas.h"

namespace Corvane::Engine {
namespace {

/// What is left of a fling after a second.
constexpr float SpeedKept = 0.1f;
constexpr float SpringSeconds = 0.1f;
constexpr float RestingSpeed = 4;
constexpr float UnitsPerNotch = 140;
/// How far a drag can pull the content beyond its end.
constexpr float Give = 260;

}

void ScrollView::Reflect(TypeBuilder<ScrollView>& type) {
    type.Base<Component>().Field("content", &ScrollView::content).Required().Shorthand();
    type.Field("horizontal", &ScrollView::horizontal).Field("vertical", &ScrollView::vertical);
}

Ref<RectTransform> ScrollView::Viewport() const {
    return RectTransform::Of(content->Owner()->Parent());
}

Rect ScrollView::Limits() const {
    const Rect view = Viewport()->GetRect();
    const Rect own = content->GetRect();
    const Vector2 corner = Vector2(content->Owner()->LocalPosition()) + own.Min();
    const Vector2 cornersMeet = content->AnchoredPosition() + view.Min() - corner;
    // Content 300 wide in a view of 100 has -200 to spare and ranges from 200 left of where the
    // corners meet up to there. Content 60 wide with pivot 0.5 has 40 to spare, and both limits
    // fall 20 to the right, which pins it.
    const Vector2 spare = view.Size() - own.Size();
    const Vector2 highest = cornersMeet + glm::max(spare, Vector2()) * content->Pivot();
    return Rect::FromMinMax(highest + glm::min(spare, Vector2()), highest);
}

Vector2 ScrollView::WithinLimits(Vector2 position) const {
    const Rect limits = Limits();
    return position + (glm::clamp(position, limits.Min(), limits.Max()) - position) * Axes();
}

Vector2 ScrollView::NormalizedPosition() const {
    const Rect limits = Limits();
    const Vector2 position = content->AnchoredPosition();
    return {InverseLerp(limits.Max().x, limits.x, position.x), InverseLerp(limits.Max().y, limits.y, position.y)};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    // The limits depend on the content's size, so pending layout is applied first.
    content->UpdateLayout();
    const Rect limits = Limits();
    const Vector2 now = content->AnchoredPosition();
    content->SetAnchoredPosition(now + (limits.Max() - limits.Size() * position - now) * Axes());
    StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEventData& event) {
    // Without this frame's movement, which the OnDrag that follows at once then applies.
    const std::optional<Vector2> pointer = Viewport()->ScreenToLocal(event.position - event.delta);
    if (pointer && CanvasGroup::AllowInteraction(Owner())) dragStart = {*pointer, content->AnchoredPosition()};
}

void ScrollView::OnDrag(const PointerEventData& event) {
    const std::optional<Vector2> pointer = Viewport()->ScreenToLocal(event.position);
    if (!dragStart || !pointer) return;
    const Vector2 wanted = dragStart->content + (*pointer - dragStart->pointer) * Axes();
    const Vector2 beyond = wanted - WithinLimits(wanted);
    // The pull grows ever more slowly and stays under Give: 520 beyond the end shows as 520 * 260
    // / 1040 = 130.
    content->SetAnchoredPosition(wanted - beyond + beyond * Give / (glm::abs(beyond) + 2 * Give));
}

void ScrollView::OnScroll(const PointerEventData& event) {
    if (!CanvasGroup::AllowInteraction(Owner())) return;
    const Vector2 step = vertical ? Vector2(0, -event.scroll.y) : Vector2(event.scroll.y, 0);
    content->SetAnchoredPosition(WithinLimits(content->AnchoredPosition() + step * UnitsPerNotch));
    StopMovement();
}

void ScrollView::OnLateUpdate() {
    const float seconds = Time::UnscaledDelta();
    if (!content || seconds <= 0) return;

    Vector2 position = content->AnchoredPosition();
    if (dragStart) {
        // Smoothed, so that one uneven frame does not decide the fling; at 60 frames a second a
        // third of the new speed enters.
        velocity = Lerp(velocity, (position - lastPosition) / seconds, seconds * 20);
    } else {
        const Vector2 rest = WithinLimits(position);
        for (int axis = 0; axis < 2; ++axis) {
            if (std::abs(rest[axis] - position[axis]) > 0.01f) {
                position[axis] =
                    SmoothDamp(position[axis], rest[axis], velocity[axis], SpringSeconds, Infinity, seconds);
            } else {
                // The power makes the slowdown independent of the frame rate: two frames of 0.05
                // seconds keep as much speed as one of 0.1.
                velocity[axis] *= std::abs(velocity[axis]) < RestingSpeed ? 0 : std::pow(SpeedKept, seconds);
                position[axis] += velocity[axis] * seconds;
            }
        }
        content->SetAnchoredPosition(position);
    }
    lastPosition = position;
}

void ScrollView::OnDisable() {
    dragStart.reset();
    StopMovement();
}

}
