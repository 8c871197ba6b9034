#pragma once

#include "presentation/snapshots/SnapshotIds.h"

namespace Corvane::Framework {

class ISnapshotCameraProvider {
public:
    virtual ~ISnapshotCameraProvider() = default;
    virtual Ref<SnapshotCameraId> Id() const = 0;
    virtual std::shared_ptr<ICamera> Camera() const = 0;
};

class ISnapshotLocationProvider {
public:
    virtual ~ISnapshotLocationProvider() = default;
    virtual Ref<SnapshotLocationId> Id() const = 0;
    virtual Ref<SceneObject> Target() const = 0;
};

/// Registers a camera, by default its own object's, for as long as it exists. Keep that camera disabled, or it also
/// draws to the screen.
class SnapshotCamera : public Component, public ISnapshotCameraProvider {
public:
    static void Reflect(TypeBuilder<SnapshotCamera>& type);

    Ref<SnapshotCameraId> Id() const override { return id; }
    std::shared_ptr<ICamera> Camera() const override { return std::make_shared<CameraWrapper>(camera); }

private:
    void OnAfterLoad() override;
    void OnValidate(Validation& validation) override;
    void OnCreate() override;
    void OnDestroy() override { id->DeregisterCamera(cameraWrapper); }

    Ref<SnapshotCameraId> id;
    Ref<Engine::Camera> camera;
    std::shared_ptr<ICamera> cameraWrapper;
};

/// Registers a place for the subject, by default its own object, for as long as it exists.
class SnapshotLocation : public Component, public ISnapshotLocationProvider {
public:
    static void Reflect(TypeBuilder<SnapshotLocation>& type);

    Ref<SnapshotLocationId> Id() const override { return id; }
    Ref<SceneObject> Target() const override { return locationTarget; }

private:
    void OnAfterLoad() override;
    void OnValidate(Validation& validation) override;
    void OnCreate() override { id->RegisterTarget(locationTarget); }
    void OnDestroy() override { id->DeregisterTarget(locationTarget); }

    Ref<SnapshotLocationId> id;
    Ref<SceneObject> locationTarget;
};

}
