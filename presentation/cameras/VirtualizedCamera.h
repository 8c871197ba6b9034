#pragma once

#include "engine/render/Camera.h"
#include "presentation/cameras/IVirtualCamera.h"

namespace Corvane::Project {

/// Keeps the width of the view on screens narrower than the one that cameras are framed for.
class CameraScreenCorrection : public Component {
public:
    static void Reflect(TypeBuilder<CameraScreenCorrection>& type);

    /// Angles are full fields of view, in degrees.
    static float GetAngleOnOtherAxis(float cameraAngle, float screenSize, float screenSizeOtherAxis);

    void SetFov(float heightFov);
    float GetCorrectedHeightFov(float heightFov) const;

private:
    Ref<Camera> camera;
    /// Width over height.
    float swapAspectRatio = 0.5625f;
    /// The last one asked for.
    float fov = -1;
};

/// Makes the real camera on its object show a virtual one, in every late update.
class VirtualizedCamera : public Component {
public:
    static void Reflect(TypeBuilder<VirtualizedCamera>& type);

    const Ref<Camera>& GetCamera() const { return camera; }
    void SetVirtualCamera(Ref<IVirtualCamera> value) { virtualCamera = std::move(value); }
    void SetFov(float fov);

private:
    void OnLateUpdate() override;

    Ref<Camera> camera;
    Ref<CameraScreenCorrection> cameraScreenCorrection;
    Ref<IVirtualCamera> virtualCamera;
};

}
