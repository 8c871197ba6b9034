#pragma once

#include "presentation/cameras/VirtualCameraComponent.h"

namespace Corvane::Project {

/// For developers: the keys 1 to 4 start transitions to its four cameras.
class CameraSystemTester : public Component {
public:
    static void Reflect(TypeBuilder<CameraSystemTester>& type);

private:
    void OnUpdate() override;

    Ref<VirtualCameraComponent> camera1, camera2;
    Ref<CameraID> camera3, camera4;
};

}
