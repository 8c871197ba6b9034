#pragma once

#include "engine/core/Ref.h"
#include "presentation/cameras/CameraState.h"

namespace Corvane::Project {

class CameraID;

/// A view that the one real camera can show.
class IVirtualCamera {
public:
    virtual ~IVirtualCamera() = default;

    virtual Ref<CameraID> GetCameraID() const = 0;
    virtual const CameraState& GetCameraState() const = 0;
    virtual bool IsDestroyed() const = 0;
    /// Works out the state for this frame.
    virtual void UpdateCameraState() = 0;
};

inline bool IsNullOrDestroyed(const Ref<IVirtualCamera>& camera) {
    return !camera || camera->IsDestroyed();
}

inline void SafeUpdateCameraState(const Ref<IVirtualCamera>& camera) {
    if (!IsNullOrDestroyed(camera)) camera->UpdateCameraState();
}

}
