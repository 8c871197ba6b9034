/*
 * Turns a pointer position into a ray through the camera on the same object and reports each
 * collider hit as a UI raycast result, the nearest first.
 */
#include "engine/physics/PhysicsRaycaster.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace Corvane::Engine {

void PhysicsRaycaster::Reflect(TypeBuilder<PhysicsRaycaster>& type) {
    type.Base<Raycaster>().Field("layers", &PhysicsRaycaster::layers);
}

void PhysicsRaycaster::Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results) {
    const Ref<Camera> camera = GetComponent<Camera>();
    // Names just the layers of the filter, so includeTriggers keeps its default of true and
    // triggers are reported too.
    for (const RaycastHit& hit : Physics::RaycastAll(camera->ScreenPointToRay(screenPosition), Infinity, {layers})) {
        results.push_back({.object = hit.collider->Owner(),
                           .raycaster = this,
                           .camera = camera,
                           .distance = hit.distance,
                           .worldPosition = hit.point,
                           .worldNormal = hit.normal,
                           .screenPosition = screenPosition});
    }
}

}
