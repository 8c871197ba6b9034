#pragma once

#include "presentation/snapshots/ISnapshotService.h"

namespace Corvane::Project {

class SnapshotService : public Component, public ISnapshotService {
public:
    static constexpr int DEFAULT_SNAPSHOT_WIDTH = 256;
    static constexpr int DEFAULT_SNAPSHOT_HEIGHT = 256;
    /// A picture taken in its own time is drawn in bands of about this many pixels, one a frame, after a frame that
    /// draws its shadows and before one more that finishes it, so that a large one doesn't stall the frame it is taken
    /// in. One drawn over frames is read back in the frame after its last.
    static constexpr int PIXELS_PER_FRAME = 512 * 512;

    /// The frames that a picture of this size is drawn over when it is taken in its own time.
    static int FramesToDraw(Vector2Int size);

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
    /// Draws with the subject in its place in the studio, and puts it back.
    void DrawPosed(const Ref<SceneObject>& sceneObject, const ISnapshotSettings& settings,
                   const std::function<void()>& draw);

    std::vector<Ref<ISnapshotPreprocessor>> preprocessors;
};

}
