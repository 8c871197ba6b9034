#pragma once

#include "engine/core/tasks/Promise.h"
#include "presentation/snapshots/SnapshotSettings.h"

namespace Corvane::Project {

/// Changes the subject for the length of a shot.
class ISnapshotPreprocessor {
public:
    virtual ~ISnapshotPreprocessor() = default;
    virtual void Apply(const Ref<SceneObject>& sceneObject, const ISnapshotSettings& settings) = 0;
    virtual void Revert() = 0;
};

/// Takes pictures of objects. Reached as `Svc::Snapshot`. A picture is the caller's, and is freed with its last `Ref`.
/// The subject is always put back; a shot that fails throws, or rejects its promise.
class ISnapshotService {
public:
    using Picture = Promise<Ref<Texture>>;

    virtual ~ISnapshotService() = default;

    /// It is held weakly.
    virtual void AddPreprocessor(Ref<ISnapshotPreprocessor> preprocessor) = 0;
    /// False if it was not there.
    virtual bool RemovePreprocessor(const Ref<ISnapshotPreprocessor>& preprocessor) = 0;

    /// What the camera sees now; settled on return. A `renderTexture` is drawn into and decides the size.
    virtual Picture Snapshot(const std::shared_ptr<ICamera>& camera, const Ref<SnapshotSize>& size,
                             const Ref<RenderTexture>& renderTexture = nullptr) = 0;
    /// Loads the configuration's scene for the shot, unless it is open already. Take one at a time.
    virtual Picture SnapshotGameObjectAsync(Ref<SceneObject> sceneObject,
                                            Ref<ISnapshotConfiguration> configuration) = 0;
    virtual Picture SnapshotPrefabAsync(const Ref<SceneObject>& original,
                                        Ref<ISnapshotConfiguration> configuration) = 0;
    /// In a snapshot scene that is loaded.
    virtual Ref<Texture> SnapshotGameObject(const Ref<SceneObject>& sceneObject, const ISnapshotSettings& settings) = 0;
    virtual Ref<Texture> SnapshotPrefab(const Ref<SceneObject>& original, const ISnapshotSettings& settings) = 0;
};

}
