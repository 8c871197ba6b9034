#pragma once

#include "engine/scene/Component.h"
#include "presentation/cameras/IVirtualCamera.h"

#include <unordered_map>

namespace Corvane::Project {

/// Knows which virtual camera each `CameraID` stands for. Reached as `Svc::VirtualCamera`.
class VirtualCameraService : public Component {
public:
    /// Replaces any earlier camera with the same id.
    void RegisterCamera(const Ref<IVirtualCamera>& camera);
    /// Refused, with an error in the log, once another camera has taken the id.
    void UnregisterCamera(const Ref<IVirtualCamera>& camera);
    /// Empty, with an error in the log, when there is none.
    Ref<IVirtualCamera> GetVirtualCamera(const Ref<CameraID>& cameraID) const;

private:
    void OnCreate() override;
    void OnDestroy() override;

    /// By the id's GUID.
    std::unordered_map<std::string, Ref<IVirtualCamera>> cameraIDToVirtualCamera;
};

}
