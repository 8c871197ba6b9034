#pragma once

#include "engine/scene/Component.h"
#include "presentation/cameras/IVirtualCamera.h"

namespace Corvane::Project {

/// A virtual camera in a scene, registered under its id from its creation to its destruction.
class VirtualCameraComponent : public Component, public IVirtualCamera {
public:
    static void Reflect(TypeBuilder<VirtualCameraComponent>& type);

    Ref<CameraID> GetCameraID() const override { return cameraID; }
    bool IsDestroyed() const override { return isDestroyed; }
    void UpdateCameraState() override { OnUpdateCameraState(); }
    virtual void SetCameraState(const CameraState& state) = 0;

    void RegisterCameraIfNotRegistered();
    void ForceUnregisterAndMarkAsDestroyed();

protected:
    virtual void OnUpdateCameraState() = 0;
    void OnCreate() override { RegisterCameraIfNotRegistered(); }
    void OnDestroy() override { ForceUnregisterAndMarkAsDestroyed(); }

private:
    Ref<CameraID> cameraID;
    bool isRegistered = false;
    bool isDestroyed = false;
};

/// Marks an add-on's class with what to tell authors about it.
struct ExtensionInfoAttribute {
    std::string DisplayName;
    std::string Info;
};

/// The base of add-ons that sit beside a virtual camera.
class VirtualCameraExtension : public Component {
protected:
    void OnCreate() override { virtualCamera = GetComponent<VirtualCameraComponent>(); }
    void OnValidate(Validation& validation) override;

    Ref<VirtualCameraComponent> virtualCamera;
};

/// Marks a camera for authors; it does nothing in the game.
class SetCameraInEditor : public VirtualCameraExtension {};

/// Cuts to its camera when it is created, so that its scene starts on that view.
class SetCameraActiveOnCreate : public VirtualCameraExtension {
    void OnCreate() override;
};

}
