/*
 * Maps the snapshot settings to named reflected fields, and copies settings out from behind their
 * interface. The camera, the location and a configuration's scene are marked required, while the
 * other fields have defaults to fall back on. SnapshotConfiguration::SetSettings goes through
 * From, so a configuration holds settings of its own.
 */
#include "presentation/snapshots/SnapshotSettings.h"

#include "engine/core/Reflection.h"

namespace Corvane::Framework {

void TargetSettings::Reflect(TypeBuilder<TargetSettings>& type) {
    type.Field("position", &TargetSettings::position)
        .Field("rotation", &TargetSettings::rotation)
        .Field("scale", &TargetSettings::scale);
}

void SnapshotSettings::Reflect(TypeBuilder<SnapshotSettings>& type) {
    type.Field("cameraId", &SnapshotSettings::cameraId).Required();
    type.Field("locationId", &SnapshotSettings::locationId).Required();
    type.Field("size", &SnapshotSettings::size)
        .Field("targetSettings", &SnapshotSettings::targetSettings)
        .Field("targetTexture", &SnapshotSettings::targetTexture);
}

SnapshotSettings SnapshotSettings::From(const ISnapshotSettings& other) {
    SnapshotSettings copy;
    copy.cameraId = other.CameraId();
    copy.locationId = other.LocationId();
    copy.size = other.Size();
    // An absent pose has to be copied too: a new SnapshotSettings starts with a default pose,
    // which would otherwise move a subject meant to stay as it is.
    copy.targetSettings = other.GetTargetSettings();
    copy.targetTexture = other.TargetTexture();
    return copy;
}

void ScriptableSnapshotSettings::Reflect(TypeBuilder<ScriptableSnapshotSettings>& type) {
    type.Base<Asset>().Base<SnapshotSettings>();
}

void SnapshotConfiguration::Reflect(TypeBuilder<SnapshotConfiguration>& type) {
    type.Base<EnumItem>().Field("scene", &SnapshotConfiguration::scene).Required();
    type.Field("settings", &SnapshotConfiguration::settings);
}

}
