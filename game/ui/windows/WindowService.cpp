/*
 * Extends the framework's window service with a canvas and a conversion from world to canvas
 * points. Registration, removal and the ready report run the base class's step first, then repeat
 * it for this class, so that it can be looked up under its own type too.
 */
#include "game/ui/windows/WindowService.h"

#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "presentation/cameras/CremioCameraService.h"

namespace Corvane::Project::UI {

void WindowService::Reflect(TypeBuilder<WindowService>& type) {
    type.Base<WindowServiceLoadable>().Field("canvas", &WindowService::canvas);
}

void WindowService::OnCreate() {
    // A canvas set through reflection wins; otherwise the one on the same object is used.
    if (!canvas) canvas = GetComponent<Canvas>();
    WindowServiceLoadable::OnCreate();
}

void WindowService::OnStart() {
    WindowServiceLoadable::OnStart();
    ServiceLocator::ReportInstanceReady<WindowService>(this);
}

void WindowService::RegisterService() {
    WindowServiceLoadable::RegisterService();
    ServiceLocator::RegisterInstance<WindowService>(this);
}

void WindowService::RemoveService() {
    WindowServiceLoadable::RemoveService();
    ServiceLocator::RemoveInstance<WindowService>(this);
}

Vector2 WindowService::WorldToCanvasPoint(Vector3 worldPosition) const {
    const Ref<CremioCameraService> cameras = Svc::Camera();
    const Ref<Camera> camera = cameras && cameras->MainCamera() ? cameras->MainCamera()->GetCamera() : nullptr;
    if (!camera) return {};
    const Vector2 screenPoint(camera->WorldToScreenPoint(worldPosition));
    // An empty result becomes negative infinity in both axes, which callers can tell from a real
    // position.
    return RectTransform::Of(Owner())->ScreenToLocal(screenPoint).value_or(Vector2(-Infinity));
}

}
