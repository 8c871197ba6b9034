/*
 * Places objects by anchors relative to a frame, which is the cell from a layout group or else the
 * nearest rectangle above. A layout pass goes from the top down: each rectangle fits its size,
 * takes its place, lets its group hand out cells and then updates its children. The local position
 * may also be set from outside, as by an animation. placedAt remembers where the last placement
 * put the object, so that a difference is recognised as such a move and adopted into
 * anchoredPosition instead of being overwritten.
 */
#include "engine/ui/layout/RectTransform.h"

#include "engine/core/Reflection.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/RectNotation.h"

namespace Corvane::Engine {
namespace {

/// An object without a rectangle passes its parent's on.
Rect RectOf(const Ref<SceneObject>& object) {
    // With no rectangle above, the frame is empty, which Place checks for.
    if (!object) return {};
    const Ref<RectTransform> rect = object->GetComponent<RectTransform>();
    return rect ? rect->GetRect() : RectOf(object->Parent());
}

/// A group that also has a background image is as large as its children need.
Ref<ILayoutElement> LayoutElementOf(const SceneObject& object) {
    const Ref<LayoutGroup> group = object.GetComponent<LayoutGroup>();
    return group ? Ref<ILayoutElement>(group) : object.GetComponent<ILayoutElement>();
}

}

void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
    type.Base<Component>().Name("Rect");
    type.Field("anchorMin", &RectTransform::anchorMin).Field("anchorMax", &RectTransform::anchorMax);
    type.Field("pivot", &RectTransform::pivot).Field("anchoredPosition", &RectTransform::anchoredPosition);
    type.Field("sizeDelta", &RectTransform::sizeDelta).Field("ignoreLayout", &RectTransform::ignoreLayout);
    type.Field("fitWidth", &RectTransform::fitWidth).Field("fitHeight", &RectTransform::fitHeight);
    type.Parser([](ValueReader&, const Value& value, RectTransform& rect) {
        if (!value.IsText()) return false;
        const auto notation = RectNotation::Parse(value.text);
        if (!notation) {
            value.location.Error("'{}' is no rectangle: {}", value.text, notation.error());
            // The text was recognised though it is wrong, and the error is reported; the rectangle
            // keeps its values.
            return true;
        }
        rect.anchorMin = notation->anchorMin;
        rect.anchorMax = notation->anchorMax;
        rect.pivot = notation->pivot;
        rect.anchoredPosition = notation->anchoredPosition;
        rect.sizeDelta = notation->sizeDelta;
        rect.fitWidth = notation->fit[0];
        rect.fitHeight = notation->fit[1];
        rect.ignoreLayout = notation->free;
        return true;
    });
}

Ref<RectTransform> RectTransform::Of(const Ref<SceneObject>& object) {
    const Ref<RectTransform> rect = object->GetComponent<RectTransform>();
    // Adds the rectangle if there is none, so the result can be used without a check.
    return rect ? rect : object->AddComponent<RectTransform>();
}

Vector2 RectTransform::AnchoredPosition() const {
    // After a move from outside, the offset is worked out from the actual position, as the stored
    // one is out of date.
    return WasMoved() ? Vector2(Owner()->LocalPosition()) - AnchorPoint(Frame()) : anchoredPosition;
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Has to come before the change: the offset of a move is measured from the old anchor point.
    // The same holds for the pivot.
    AdoptMove();
    anchorMin = min;
    anchorMax = max;
    PlaceWithDescendants();
}

void RectTransform::SetPivot(Vector2 value) {
    AdoptMove();
    pivot = value;
    PlaceWithDescendants();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    // The size does not affect the object's own anchor point, but its descendants are anchored to
    // the rectangle.
    if (std::exchange(sizeDelta, value) != value) PlaceWithDescendants();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPosition = value;
    // Forgets the last placement, or Place would adopt an earlier move from outside and overwrite
    // the new value. Descendants need no update, because their frames are in this object's space,
    // which moves along.
    placedAt.reset();
    Place(Frame());
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect rect = GetRect();
    const auto corner = [&](float x, float y) {
        return Owner()->TransformPoint({rect.Min() + rect.Size() * Vector2(x, y), 0});
    };
    // The same order as the corners of a quad in UiMesh.
    return {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
}

Ref<Canvas> RectTransform::GetCanvas() const {
    return Canvas::RootOf(Owner());
}

std::optional<Vector3> RectTransform::ScreenToWorld(Vector2 screenPosition) const {
    const Ref<Canvas> canvas = GetCanvas();
    const std::optional<Ray> ray = canvas ? canvas->ScreenPointToRay(screenPosition) : std::nullopt;
    if (!ray) return std::nullopt;
    // The point lies on the object's own plane, so tilted objects work too. There is none if the
    // ray misses the plane.
    const std::optional<float> distance = Plane::Through(Owner()->Position(), Owner()->Forward()).Raycast(*ray);
    return distance ? std::optional(ray->PointAt(*distance)) : std::nullopt;
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screenPosition) const {
    const std::optional<Vector3> point = ScreenToWorld(screenPosition);
    const Vector3 scale = Owner()->WorldScale();
    // A scale of zero has no inverse.
    if (!point || scale.x == 0 || scale.y == 0) return std::nullopt;
    return Vector2(Owner()->InverseTransformPoint(*point));
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPosition) const {
    const std::optional<Vector2> point = ScreenToLocal(screenPosition);
    return point && GetRect().Contains(*point);
}

Rect RectTransform::ScreenRect() const {
    const Ref<Canvas> canvas = GetCanvas();
    if (!canvas || !canvas->GetCamera()) return {};
    // Starts inside out, so that the first corner sets both. For a rotated rectangle the result is
    // the box around it.
    Vector2 min(Infinity), max(-Infinity);
    for (const Vector3& corner : WorldCorners()) {
        const Vector2 point = canvas->WorldToScreenPoint(corner);
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromMinMax(min, max);
}

float RectTransform::PreferredWidth() const {
    const Ref<ILayoutElement> element = LayoutElementOf(*Owner());
    return element ? element->PreferredWidth() : 0;
}

float RectTransform::PreferredHeight(float width) const {
    const Ref<ILayoutElement> element = LayoutElementOf(*Owner());
    return element ? element->PreferredHeight(width) : 0;
}

void RectTransform::OnEnable() {
    Place(Frame());
}

void RectTransform::OnParentChanged() {
    const Ref<SceneObject> parent = Owner()->Parent();
    // A cell from the former group would otherwise remain as the frame, with no group to clear it.
    if (!parent || !parent->GetComponent<LayoutGroup>()) cell.reset();
    Place(Frame());
}

void RectTransform::OnBeforeStore() {
    // Stores the offset that matches where the object is now.
    AdoptMove();
}

Rect RectTransform::Frame() const {
    return cell ? *cell : RectOf(Owner()->Parent());
}

Rect RectTransform::RectWithin(const Rect& frame) const {
    const Vector2 size = frame.Size() * (anchorMax - anchorMin) + sizeDelta;
    // In the object's own space the pivot is the origin: a width of 200 with the pivot at 1 runs
    // from -200 to 0.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorPoint(const Rect& frame) const {
    // The pivot picks the point between the anchors. In a frame from -200 to 200, anchors of 0.5
    // and 1 with a pivot of 1 give 200.
    return frame.Min() + frame.Size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

bool RectTransform::WasMoved() const {
    // The exact comparison works because Place assigns this very value; without a placement
    // nothing counts as a move.
    return placedAt && *placedAt != Vector2(Owner()->LocalPosition());
}

void RectTransform::AdoptMove() {
    if (!WasMoved()) return;
    anchoredPosition = AnchoredPosition();
    // Marks the move as taken in, so that the next call does nothing.
    placedAt = Vector2(Owner()->LocalPosition());
}

void RectTransform::Place(const Rect& frame) {
    AdoptMove();
    // With nothing to anchor to, as on a root canvas, the object's own pose holds.
    if (frame == Rect() && GetComponent<Canvas>()) return placedAt.reset();
    const Vector3 position = Owner()->LocalPosition();
    placedAt = AnchorPoint(frame) + anchoredPosition;
    // Writes only on a change, and keeps the depth, which anchors do not govern.
    if (*placedAt != Vector2(position)) Owner()->SetLocalPosition({*placedAt, position.z});
}

void RectTransform::PlaceWithDescendants() {
    for (const Ref<RectTransform>& rect : GetComponentsInChildren<RectTransform>()) rect->Place(rect->Frame());
}

void RectTransform::UpdateLayout() {
    UpdateLayout(Frame());
}

void RectTransform::UpdateLayout(const Rect& frame) {
    const Vector2 span = frame.Size() * (anchorMax - anchorMin);
    // The size is the span between the anchors plus sizeDelta, so the span is taken off: a
    // preferred 200 over a span of 150 stores 50.
    if (fitWidth) sizeDelta.x = PreferredWidth() - span.x;
    // Uses the width just settled, since the height may depend on it.
    if (fitHeight) sizeDelta.y = PreferredHeight(span.x + sizeDelta.x) - span.y;
    Place(frame);

    const Rect rect = RectWithin(frame);
    // Comes before the children, which read their cells in the next step.
    if (const Ref<LayoutGroup> group = GetComponent<LayoutGroup>()) group->Arrange(rect);
    UpdateChildren(*Owner(), rect);
}

void RectTransform::UpdateChildren(const SceneObject& object, const Rect& rect) {
    for (const auto& child : object.OwnedChildren()) {
        // Inactive children are left as they are; OnEnable places them again.
        if (!child->ActiveSelf()) continue;
        if (const Ref<RectTransform> childRect = child->GetComponent<RectTransform>())
            childRect->UpdateLayout(childRect->cell.value_or(rect));
        else
            UpdateChildren(*child, rect);
    }
}

}
