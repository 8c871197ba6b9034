#pragma once

#include "framework/assets/AssetReferenceScene.h"
#include "generated/SnapshotConfigurations.h"
#include "presentation/snapshots/SnapshotIds.h"

namespace Corvane::Framework {

/// The subject's local pose at the snapshot location.
struct TargetSettings {
    static void Reflect(TypeBuilder<TargetSettings>& type);

    Vector3 position;
    /// Euler angles in degrees.
    Vector3 rotation;
    Vector3 scale{1};
};

class ISnapshotSettings {
public:
    virtual ~ISnapshotSettings() = default;
    virtual Ref<SnapshotCameraId> CameraId() const = 0;
    virtual Ref<SnapshotLocationId> LocationId() const = 0;
    /// Without one, the service's default size.
    virtual Ref<SnapshotSize> Size() const = 0;
    /// Without them, the subject keeps its local pose.
    virtual std::optional<TargetSettings> GetTargetSettings() const = 0;
    /// If given, it is drawn into and decides the size.
    virtual Ref<RenderTexture> TargetTexture() const = 0;
};

/// How one shot is taken.
struct SnapshotSettings : ISnapshotSettings {
    static void Reflect(TypeBuilder<SnapshotSettings>& type);
    static SnapshotSettings From(const ISnapshotSettings& other);

    Ref<SnapshotCameraId> CameraId() const override { return cameraId; }
    Ref<SnapshotLocationId> LocationId() const override { return locationId; }
    Ref<SnapshotSize> Size() const override { return size; }
    std::optional<TargetSettings> GetTargetSettings() const override { return targetSettings; }
    Ref<RenderTexture> TargetTexture() const override { return targetTexture; }

    Ref<SnapshotCameraId> cameraId;
    Ref<SnapshotLocationId> locationId;
    Ref<SnapshotSize> size;
    std::optional<TargetSettings> targetSettings = TargetSettings();
    Ref<RenderTexture> targetTexture;
};

/// The same as an asset of its own.
class ScriptableSnapshotSettings : public Asset, public SnapshotSettings {
public:
    static void Reflect(TypeBuilder<ScriptableSnapshotSettings>& type);
};

class ISnapshotConfiguration {
public:
    virtual ~ISnapshotConfiguration() = default;
    virtual const AssetReferenceScene& Scene() const = 0;
    virtual void SetScene(AssetReferenceScene scene) = 0;
    virtual const ISnapshotSettings& Settings() const = 0;
    virtual void SetSettings(const ISnapshotSettings& settings) = 0;
};

/// A shot, and the studio scene that it is taken in.
class SnapshotConfiguration : public EnumItem,
                              public ISnapshotConfiguration,
                              public SnapshotConfigurationsAccessors<SnapshotConfiguration> {
public:
    static void Reflect(TypeBuilder<SnapshotConfiguration>& type);

    const AssetReferenceScene& Scene() const override { return scene; }
    void SetScene(AssetReferenceScene value) override { scene = std::move(value); }
    const ISnapshotSettings& Settings() const override { return settings; }
    void SetSettings(const ISnapshotSettings& value) override { settings = SnapshotSettings::From(value); }

private:
    AssetReferenceScene scene;
    SnapshotSettings settings;
};

class SnapshotConfigurations : public Enum<SnapshotConfiguration> {};

}
