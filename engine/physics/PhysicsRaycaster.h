#pragma once

#include "engine/ui/events/Raycaster.h"

namespace Corvane::Engine {

/// On a camera: lets the pointer find colliders, triggers included, behind the interface.
class PhysicsRaycaster final : public Raycaster {
public:
    static void Reflect(TypeBuilder<PhysicsRaycaster>& type);
    void Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results) override;

    LayerMask layers = ~LayerMask::Of(Layers::IgnoreRaycast);
};

}
