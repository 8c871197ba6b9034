#pragma once

#include "net/Svc.h"

namespace Corvane::Project {

class AudioService;
class CremioCameraService;
class ISnapshotService;
class VirtualCameraService;

/// The handles to sound, cameras and pictures, with those below.
namespace Svc {

inline constexpr ServiceHandle<AudioService> Audio;
inline constexpr ServiceHandle<CremioCameraService> Camera;
inline constexpr ServiceHandle<ISnapshotService> Snapshot;
inline constexpr ServiceHandle<VirtualCameraService> VirtualCamera;

}
}
