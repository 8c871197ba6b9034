#pragma once

#include "game/minigames/core/references/Identifiable.h"

namespace Corvane::Engine {
class MeshCollider;
}

namespace Corvane::Project {

enum class CakeLayerShape { Square, Round };

/// Something that can be dropped onto a stack. Its origin is at its bottom.
class IStackableObject : public virtual IIdentifiable, public virtual IReferenceableComponent {
public:
    /// The side of the square that takes buttercream, before the game's application limit.
    virtual float ButterCreamWidth() const = 0;
    virtual float Height() const = 0;
    /// How far off its middle the next layer may land, without buttercream and with all of it.
    virtual float MinDropTargetRadius() const = 0;
    virtual float MaxDropTargetRadius() const = 0;
    /// The same as a scale of the reference collider.
    virtual float MinDropTargetPercentage() const = 0;
    virtual float MaxDropTargetPercentage() const = 0;
    virtual CakeLayerShape GetCakeLayerShape() const = 0;
    /// The next drop is judged by a ray against the reference collider, not by a radius.
    virtual bool RaycastDropTargeted() const = 0;
    virtual Ref<MeshCollider> RaycastDropTargetReferenceCollider() const = 0;
    /// Afterwards it must carry a `PhysicsBody` whose physics is off.
    virtual void PrepareForStacking() = 0;
};

}
