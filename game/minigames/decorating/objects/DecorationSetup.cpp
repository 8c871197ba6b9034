/*
 * Provides the points by which a visual is handled, and an anchor placed on the bounds of what an
 * object draws. DecorationSetup keeps scene objects as references and builds its relative
 * transforms from them on creation or when the hold point is overridden. BoundsAnchoredTransform
 * measures its bounds once on creation, and UpdatePosition reuses that measure.
 */
#include "game/minigames/decorating/objects/DecorationSetup.h"

#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"

namespace Corvane::Project {

void DecorationSetup::Reflect(TypeBuilder<DecorationSetup>& type) {
    type.Base<Component>()
        .Field("holdPoint", &DecorationSetup::holdPoint)
        .Field("dropPoint", &DecorationSetup::dropPoint);
    type.Field("attachmentPoint", &DecorationSetup::attachmentPoint);
}

void DecorationSetup::OnCreate() {
    if (holdPoint) HoldPoint.emplace(Owner(), holdPoint);
    if (dropPoint) DropPoint.emplace(Owner(), dropPoint);
}

void DecorationSetup::OverrideHoldPoint(Ref<SceneObject> point) {
    holdPoint = std::move(point);
    HoldPoint.reset();
    if (holdPoint) HoldPoint.emplace(Owner(), holdPoint);
}

void DecorationSetup::InitializeWithTransforms(Ref<SceneObject> hold, Ref<SceneObject> drop) {
    holdPoint = std::move(hold);
    dropPoint = std::move(drop);
}

void BoundsAnchoredTransform::Reflect(TypeBuilder<BoundsAnchoredTransform>& type) {
    using Self = BoundsAnchoredTransform;
    type.Base<Component>()
        .Field("anchorPosition", &Self::anchorPosition)
        .Field("offsetPosition", &Self::offsetPosition);
    type.Field("eulerRotation", &Self::eulerRotation);
}

void BoundsAnchoredTransform::OnCreate() {
    // UpdatePosition needs both the bounds and the anchor, so nothing may call it before this has
    // run.
    localBounds = CalculateLocalBounds();
    anchor = SceneObject::Create("Anchor", Owner());
}

Bounds BoundsAnchoredTransform::CalculateLocalBounds() const {
    const Quaternion rotation = Owner()->LocalRotation();
    Owner()->SetRotation({});
    // Starts as an empty box at the object's position, which therefore always lies inside: a
    // single renderer from 2 to 3 along x gives 0 to 3, with centre 1.5 and size 3.
    Bounds bounds{Owner()->Position(), {}};
    for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>())
        bounds.Encapsulate(renderer->WorldBounds());
    Owner()->SetLocalRotation(rotation);
    return {bounds.center - Owner()->Position(), bounds.size};
}

void BoundsAnchoredTransform::UpdatePosition() {
    // In the order of AnchorPosition, whose value is the index. TopY is 3 and picks Up: with a
    // centre at y 1 and an extent of 0.5, the anchor sits at 1.5 plus the offset.
    const Vector3 sides[] = {{}, Axis::Right, Axis::Left, Axis::Up, Axis::Down, Axis::Forward, Axis::Back};
    anchor->SetLocalPosition(localBounds.center + sides[int(anchorPosition)] * localBounds.Extents() + offsetPosition);
    anchor->SetLocalEuler(eulerRotation);
}

void BoundsAnchoredTransform::SetAnchorPosition(AnchorPosition position, Vector3 offset, Vector3 rotation) {
    anchorPosition = position;
    offsetPosition = offset;
    eulerRotation = rotation;
    UpdatePosition();
}

void BoundsAnchoredTransform::ResetAnchor() {
    // `anchorPosition` is kept, so the next UpdatePosition, such as on enabling, moves the anchor
    // back to its face.
    offsetPosition = eulerRotation = {};
    anchor->SetLocalPosition({});
    anchor->SetLocalRotation({});
}

}
