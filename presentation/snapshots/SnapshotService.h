#pragma once

#include "presentation/snapshots/ISnapshotService.h"

namespace Corvane::Project {

class SnapshotService : public Component, public ISnapshotService {
public:
    static constexpr int DEFAULT_SNAPSHOT_WIDTH = 256;
    static constexpr int DEFAULT_SNAPSHOT_HEIGHT = 256;

    void AddPreprocessor(Ref<ISnapshotPreprocessor> preprocessor) override { preprocessors.push_back(preprocessor); }
    bool RemovePreprocessor(const Ref<ISnapshotPreprocessor>& preprocessor) override;

    Picture Snapshot(const std::shared_ptr<ICamera>& camera, const Ref<SnapshotSize>& size,
                     const Ref<RenderTexture>& renderTexture) override;
    Picture SnapshotGameObjectAsync(Ref<SceneObject> sceneObject, Ref<ISnapshotConfiguration> configuration) override;
    Picture SnapshotPrefabAsync(const Ref<SceneObject>& original, Ref<ISnapshotConfiguration> configuration) override;
    Ref<Texture> SnapshotGameObject(const Ref<SceneObject>& sceneObject, const ISnapshotSettings& settings) override;
    Ref<Texture> SnapshotPrefab(const Ref<SceneObject>& original, const ISnapshotSettings& settings) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    Steps SnapshotInScene(Ref<SceneObject> sceneObject, Ref<ISnapshotConfiguration> configuration, Picture promise);

    std::vector<Ref<ISnapshotPreprocessor>> preprocessors;
};

}
