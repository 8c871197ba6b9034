#pragma once

#include "engine/render/Camera.h"

namespace Corvane::Bake {

using namespace Engine;

/// Where a subject is seen from, in degrees. At zero the camera faces its front; pitch looks down on it.
struct Viewpoint {
    float yaw = -20, pitch = 22, roll = 0;
};

/// Places `camera` so that what is drawn at and below `subject` just fills a picture of that size, but for a margin,
/// which is a fraction of each side. Gives the box round the subject; nothing if nothing is drawn.
std::optional<Bounds> FrameSubject(Camera& camera, SceneObject& subject, Viewpoint from, Vector2Int size, float margin);

/// A camera with the default light, whose shadows suit a subject of any size, under `parent`.
Ref<Camera> AddStudioCamera(Ref<SceneObject> parent);

}
