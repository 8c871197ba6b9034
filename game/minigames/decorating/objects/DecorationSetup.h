#pragma once

#include "engine/scene/Component.h"
#include "game/minigames/core/placement/RelativeTransform.h"

namespace Corvane::Project {

/// On the root of a decoration's visual: the points by which it is handled.
class DecorationSetup : public Component {
public:
    static void Reflect(TypeBuilder<DecorationSetup>& type);

    /// An empty point clears `HoldPoint`.
    void OverrideHoldPoint(Ref<SceneObject> point);
    /// Only of use before it is created.
    void InitializeWithTransforms(Ref<SceneObject> hold, Ref<SceneObject> drop);
    /// Where it is jointed to its target; without one, where the two touch.
    const Ref<SceneObject>& AttachmentPoint() const { return attachmentPoint; }

    /// What lies under the finger, and what lands on a spawn pose.
    std::optional<RelativeTransform> HoldPoint, DropPoint;

private:
    void OnCreate() override;

    Ref<SceneObject> holdPoint, dropPoint, attachmentPoint;
};

/// Keeps a child "Anchor" at the centre or on a face of what its object draws.
class BoundsAnchoredTransform : public Component {
public:
    enum class AnchorPosition { Center, TopX, BottomX, TopY, BottomY, TopZ, BottomZ };

    static void Reflect(TypeBuilder<BoundsAnchoredTransform>& type);

    const Ref<SceneObject>& Anchor() const { return anchor; }
    void SetAnchorPosition(AnchorPosition position, Vector3 offset, Vector3 rotation);
    void UpdatePosition();
    /// Puts the anchor on the origin and forgets the offset and the rotation.
    void ResetAnchor();
    /// Unturned, in world units from its object's position, and always around that.
    Bounds CalculateLocalBounds() const;

private:
    void OnCreate() override;
    void OnEnable() override { UpdatePosition(); }

    AnchorPosition anchorPosition = AnchorPosition::Center;
    Vector3 offsetPosition, eulerRotation;
    Ref<SceneObject> anchor;
    Bounds localBounds;
};

}
