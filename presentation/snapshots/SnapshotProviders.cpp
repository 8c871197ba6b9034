/*
 * Ties cameras and places in a snapshot scene to the ids by which a shot finds them. Loading fills
 * in defaults from the component's own object, and creation then registers the result under the
 * id. Both steps use the id unchecked, so validation insists on one.
 */
#include "presentation/snapshots/SnapshotProviders.h"

#include "engine/core/Reflection.h"

namespace Corvane::Framework {

void SnapshotCamera::Reflect(TypeBuilder<SnapshotCamera>& type) {
    type.Base<Component>().Field("id", &SnapshotCamera::id).Shorthand();
    type.Field("camera", &SnapshotCamera::camera).Required();
}

void SnapshotCamera::OnAfterLoad() {
    if (!camera) camera = GetComponent<Engine::Camera>();
}

void SnapshotCamera::OnValidate(Validation& validation) {
    validation.Expect(bool(id), "The SnapshotCameraId 'id' cannot be null");
}

void SnapshotCamera::OnCreate() {
    // `Camera()` makes a new wrapper on each call, so the registered one is kept for `OnDestroy`
    // to hand back.
    cameraWrapper = Camera();
    id->RegisterCamera(cameraWrapper);
}

void SnapshotLocation::Reflect(TypeBuilder<SnapshotLocation>& type) {
    type.Base<Component>().Field("id", &SnapshotLocation::id).Shorthand();
    type.Field("locationTarget", &SnapshotLocation::locationTarget);
}

void SnapshotLocation::OnAfterLoad() {
    if (!locationTarget) locationTarget = Owner();
}

void SnapshotLocation::OnValidate(Validation& validation) {
    validation.Expect(bool(id), "The SnapshotLocationId 'id' cannot be null");
}

}
