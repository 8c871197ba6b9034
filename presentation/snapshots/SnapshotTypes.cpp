/*
 * Adds the snapshot types to the reflection registry in three groups: ids and sizes, the
 * configurations and settings that refer to them, and the service with its cameras and locations.
 */
#include "presentation/snapshots/SnapshotTypes.h"

#include "engine/core/Reflection.h"
#include "presentation/snapshots/SnapshotProviders.h"
#include "presentation/snapshots/SnapshotService.h"

namespace Corvane::Project {

void RegisterSnapshotTypes() {
    Types::Add<SnapshotSize, SnapshotSizes, SnapshotCameraId, SnapshotCameraIds, SnapshotLocationId,
               SnapshotLocationIds>();
    Types::Add<SnapshotConfiguration, SnapshotConfigurations, ScriptableSnapshotSettings>();
    Types::Add<SnapshotService, SnapshotCamera, SnapshotLocation>();
}

}
