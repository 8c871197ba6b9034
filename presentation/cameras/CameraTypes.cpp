/*
 * Adds the camera ids, services, components and the timeline track to the type registry in one
 * call.
 */
#include "presentation/cameras/CameraTypes.h"

#include "engine/core/Reflection.h"
#include "presentation/cameras/CameraID.h"
#include "presentation/cameras/CameraSystemTester.h"
#include "presentation/cameras/CremioCameraService.h"
#include "presentation/cameras/StandardCamera.h"
#include "presentation/cameras/VirtualCameraService.h"
#include "presentation/cameras/VirtualCameraTrack.h"

namespace Corvane::Project {

void RegisterCameraTypes() {
    Types::Add<CameraID, TimelineCameraID, CameraIDs>();
    Types::Add<VirtualCameraService, CremioCameraService, VirtualizedCamera, CameraScreenCorrection>();
    // VirtualCameraComponent is abstract and so is not listed; StandardCamera names it as its base
    // in Reflect().
    Types::Add<StandardCamera, SetCameraActiveOnCreate, SetCameraInEditor, VirtualCameraTrack, CameraSystemTester>();
}

}
