#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Corvane::Engine {

class Camera;
class Raycaster;

/// Something under a screen position. Empty when nothing was hit.
struct RaycastResult {
    Ref<SceneObject> object;
    Ref<Raycaster> raycaster;
    Ref<Camera> camera;
    /// From the camera, in world units.
    float distance = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    /// It is a graphic on a canvas, not a thing in the scene.
    bool isUi = false;

    explicit operator bool() const { return static_cast<bool>(object); }
};

/// Tells the event system what lies under the pointer, while it is enabled.
class Raycaster : public Component {
public:
    static void Reflect(TypeBuilder<Raycaster>& type);

    /// Appends what it finds, front to back.
    virtual void Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results) = 0;
    /// Raycasters of a higher priority are in front. The scene's have 0, canvases more.
    virtual float Priority() const { return 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}
