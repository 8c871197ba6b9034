/*
 * Resolves an id to its registered camera and keeps the result. A failed lookup is not kept, so
 * the next call asks the service again.
 */
#include "presentation/cameras/CameraID.h"

#include "presentation/Svc.h"
#include "presentation/cameras/StandardCamera.h"
#include "presentation/cameras/VirtualCameraService.h"

namespace Corvane::Project {

Ref<IVirtualCamera> CameraID::VirtualCamera() {
    if (IsNullOrDestroyed(virtualCamera)) virtualCamera = Svc::VirtualCamera()->GetVirtualCamera(this);
    return virtualCamera;
}

Ref<StandardCamera> CameraID::GetStandardCamera() {
    if (!cachedStandardCamera) cachedStandardCamera = VirtualCamera().As<StandardCamera>();
    return cachedStandardCamera;
}

}
