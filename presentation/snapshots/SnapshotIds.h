#pragma once

#include "engine/render/Camera.h"
#include "generated/SnapshotCameraIds.h"
#include "generated/SnapshotLocationIds.h"
#include "generated/SnapshotSizes.h"

namespace Corvane::Framework {

/// What a snapshot needs of a camera.
class ICamera {
public:
    virtual ~ICamera() = default;
    virtual Ref<RenderTexture> TargetTexture() const = 0;
    virtual void SetTargetTexture(Ref<RenderTexture> texture) = 0;
    virtual void Render() = 0;
    /// Draws the `band`th of `bands` bands of rows; the last finishes the picture.
    virtual void RenderBand(int band, int bands) = 0;
    /// Lets go of what it keeps for its next picture.
    virtual void ReleaseBuffers() = 0;
};

class CameraWrapper : public ICamera {
public:
    explicit CameraWrapper(Ref<Camera> camera) : camera(std::move(camera)) {}

    Ref<RenderTexture> TargetTexture() const override { return camera->targetTexture; }
    void SetTargetTexture(Ref<RenderTexture> texture) override { camera->targetTexture = std::move(texture); }
    void Render() override { camera->Render(); }
    void RenderBand(int band, int bands) override { camera->RenderBand(band, bands); }
    void ReleaseBuffers() override {
        if (camera) camera->ReleaseBuffers();
    }

    bool operator==(const CameraWrapper& other) const { return camera == other.camera; }
    size_t Hash() const { return camera ? camera.Hash() : 0; }

private:
    Ref<Camera> camera;
};

/// A picture's size in pixels.
class SnapshotSize : public EnumItem, public SnapshotSizesAccessors<SnapshotSize> {
public:
    static void Reflect(TypeBuilder<SnapshotSize>& type);

    int width = 0;
    int height = 0;

private:
    void OnValidate(Validation& validation) override;
};

/// Names a camera that a loaded snapshot scene has registered.
class SnapshotCameraId : public EnumItem, public SnapshotCameraIdsAccessors<SnapshotCameraId> {
public:
    /// Null while none is registered.
    const std::shared_ptr<ICamera>& Camera() const { return camera; }
    void RegisterCamera(std::shared_ptr<ICamera> value) { camera = std::move(value); }
    /// Whichever is given.
    void DeregisterCamera(const std::shared_ptr<ICamera>&) { camera = nullptr; }

private:
    std::shared_ptr<ICamera> camera;
};

/// Names the place in a loaded snapshot scene where the subject stands.
class SnapshotLocationId : public EnumItem, public SnapshotLocationIdsAccessors<SnapshotLocationId> {
public:
    /// Empty while none is registered.
    const Ref<SceneObject>& Target() const { return target; }
    void RegisterTarget(Ref<SceneObject> value) { target = std::move(value); }
    /// Whichever is given.
    void DeregisterTarget(const Ref<SceneObject>&) { target = nullptr; }

private:
    Ref<SceneObject> target;
};

class SnapshotSizes : public Enum<SnapshotSize> {};
class SnapshotCameraIds : public Enum<SnapshotCameraId> {};
class SnapshotLocationIds : public Enum<SnapshotLocationId> {};

}
