/*
 * Draws an overlay with a hole around a target, lets presses through to that target and keeps an
 * animated arrow beside it. Hole works out the gap in the spotlight's own space, and both the mesh
 * and the pointer's place come from it, while IsHit goes by the target itself. The two marker
 * types only carry the ids by which a dialogue controller finds their objects.
 */
#include "game/narrative/box/NarrativeMarkers.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "engine/ui/controls/Selectable.h"

namespace Corvane::Project {

constexpr float HoleMargin = 44, LargestHoleRadius = 130;

void NarrativeInputBlockerBehaviour::Reflect(TypeBuilder<NarrativeInputBlockerBehaviour>& type) {
    type.Base<Component>().Field("inputBlockerID", &NarrativeInputBlockerBehaviour::inputBlockerID).Shorthand();
}

void NarrativeOverlayBehaviour::Reflect(TypeBuilder<NarrativeOverlayBehaviour>& type) {
    type.Base<Component>().Field("overlayID", &NarrativeOverlayBehaviour::overlayID).Shorthand();
}

void Spotlight::Reflect(TypeBuilder<Spotlight>& type) {
    type.Base<Graphic>()
        .Field("target", &Spotlight::target)
        .Field("rim", &Spotlight::rim)
        .Field("pointer", &Spotlight::pointer)
        .Field("pointerAnchor", &Spotlight::pointerAnchor);
}

Rect Spotlight::Hole() const {
    const std::array<Vector3, 4> corners = target->WorldCorners();
    // Two opposite corners are enough, and min and max keep the rectangle valid if the target is
    // mirrored. A target of 200 by 100 in this space gives a hole of 288 by 188.
    const Vector2 low = Owner()->InverseTransformPoint(corners[0]), high = Owner()->InverseTransformPoint(corners[2]);
    return Rect::FromMinMax(glm::min(low, high) - HoleMargin, glm::max(low, high) + HoleMargin);
}

void Spotlight::BuildMesh(UiMesh& mesh, const Rect& rect) {
    if (!target || !rim) return void(mesh.Add(rect, {}, color, nullptr));
    const Rect hole = Hole(), uv = rim->Uv();
    // For a hole of 288 by 188 the radius is 94, the smallest of 144, 94 and 130, which leaves the
    // middle row no height. A larger one would make the slices overlap.
    const float radius = std::min({hole.width / 2, hole.height / 2, LargestHoleRadius});
    // Five slices each way: the outer ones stretch the rim's solid edge, the middle one its clear centre.
    const Vector2 edges[] = {
        glm::min(rect.Min(), hole.Min()), hole.Min(), hole.Min() + radius, hole.Max() - radius, hole.Max(),
        glm::max(rect.Max(), hole.Max())};
    const Vector2 cuts[] = {uv.Min(), uv.Min(), uv.Center(), uv.Center(), uv.Max(), uv.Max()};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const auto slice = [&](const Vector2* at) {
                return Rect::FromMinMax({at[column].x, at[row].y}, {at[column + 1].x, at[row + 1].y});
            };
            mesh.Add(slice(edges), slice(cuts), color, rim->texture);
        }
    }
}

// Without a target, presses are caught everywhere. The margin around a target looks open but still
// catches them. If the target is inactive or its control cannot be used, nothing is caught, so the
// player is not held at something that cannot be pressed.
bool Spotlight::IsHit(Vector2 screenPosition) const {
    if (!target) return true;
    const Ref<Selectable> control = target->GetComponentInChildren<Selectable>();
    const bool isUsable = target->Owner()->ActiveInHierarchy() && (!control || control->interactable);
    return isUsable && !target->ContainsScreenPoint(screenPosition);
}

void Spotlight::OnPointerDown(const PointerEventData&) {
    if (!pointer) return;
    // A press caught beside the target draws the eye back to it.
    for (const Ref<PointArrowUI>& arrow : pointer->GetComponentsInChildren<PointArrowUI>()) arrow->Nudge();
}

void Spotlight::OnLateUpdate() {
    if (!target || !pointer) return;
    const Rect hole = Hole();
    // An anchor of (0, 0) is the hole's low corner and (0.5, 1) the middle of its high edge. The
    // result is in the spotlight's space, which fits a pointer that is its direct child.
    const Vector2 at = hole.Min() + hole.Size() * pointerAnchor;
    pointer->SetLocalPosition({at.x, at.y, 0});
}

void PointArrowUI::Reflect(TypeBuilder<PointArrowUI>& type) {
    type.Base<Component>().Field("duration", &PointArrowUI::duration).Field("vibration", &PointArrowUI::vibration);
    type.Field("elasticity", &PointArrowUI::elasticity).Field("ease", &PointArrowUI::ease);
    type.Field("punch", &PointArrowUI::punch).Field("scale", &PointArrowUI::scale);
}

void PointArrowUI::OnEnable() {
    // A punch stopped halfway leaves the arrow displaced, so position and scale are reset before
    // new tweens start from them.
    Tweens::Kill(Owner());
    Owner()->SetLocalPosition(startPosition);
    Owner()->SetLocalScale(Vector3(1));
    const PunchOptions options{.vibrato = vibration, .elasticity = elasticity};
    for (const Tween& tween : {Tweens::PunchScale(Owner(), scale, duration, options),
                               Tweens::PunchPosition(Owner(), punch, duration, options)}) {
        if (ease != CustomEase()) tween.SetEase(ease);
        tween.SetLoops(Forever);
    }
}

void PointArrowUI::Nudge() {
    Tweens::Kill(Owner());
    Owner()->SetLocalPosition(startPosition);
    Owner()->SetLocalScale(Vector3(1));
    const PunchOptions options{.vibrato = 6, .elasticity = 0.5f};
    Tweens::PunchPosition(Owner(), punch * 1.8f, 0.45f, options);
    // Both punches last 0.45, so one callback is enough to bring back the endless loop.
    Tweens::PunchScale(Owner(), Vector3(0.22f, 0.22f, 0), 0.45f, options).OnComplete({this, [this] { OnEnable(); }});
}

void PointArrowUI::OnDisable() {
    // The looping tweens never end by themselves.
    Tweens::Kill(Owner());
}

}
