/*
 * Starts a timed transition on the camera service when one of four number keys is pressed, with
 * the cameras taken from the component's reflected fields.
 */
#include "presentation/cameras/CameraSystemTester.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Input.h"
#include "presentation/Svc.h"
#include "presentation/cameras/CameraID.h"
#include "presentation/cameras/CremioCameraService.h"

namespace Corvane::Project {

void CameraSystemTester::Reflect(TypeBuilder<CameraSystemTester>& type) {
    type.Base<Component>()
        .Field("camera1", &CameraSystemTester::camera1)
        .Field("camera2", &CameraSystemTester::camera2)
        .Field("camera3", &CameraSystemTester::camera3)
        .Field("camera4", &CameraSystemTester::camera4);
}

void CameraSystemTester::OnUpdate() {
    // Generic over the camera, because the first two fields are components and the last two are
    // ids, which lead to different overloads of To(). Key 3, for example, resolves its id and
    // blends for 1 s.
    const auto offer = [](Key key, const auto& camera, float duration) {
        if (Input::KeyPressed(key)) Svc::Camera()->Transition().To(camera, duration, Ease::InOutSine);
    };
    offer(Key::Digit1, camera1, 0.3f);
    offer(Key::Digit2, camera2, 0.4f);
    offer(Key::Digit3, camera3, 1);
    offer(Key::Digit4, camera4, 2);
}

}
